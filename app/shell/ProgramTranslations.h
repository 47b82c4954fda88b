#pragma once
#include <QString>

#include <memory>

class QTranslator;

// The program's and Qt's own catalogues for the chosen language, replaced as
// a pair on every load; none is installed for a language without catalogue.
class ProgramTranslations
{
public:
    ProgramTranslations();
    ~ProgramTranslations();
    void load(const QString& folder, const QString& language);

private:
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};
