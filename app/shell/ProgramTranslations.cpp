/*
 * Swaps the program's and Qt's translators, removing each old one from the application before
 * deleting it.
 */
#include "ProgramTranslations.h"

#include "shell/TranslationFiles.h"

#include <QCoreApplication>
#include <QTranslator>

ProgramTranslations::ProgramTranslations() = default;

ProgramTranslations::~ProgramTranslations()
{
    // Removing both translators before the unique_ptrs delete them keeps the application from
    // holding pointers to deleted translators.
    for (QTranslator* t : {m_program.get(), m_qt.get()})
        if (t)
            QCoreApplication::removeTranslator(t);
}

void ProgramTranslations::load(const QString& folder, const QString& language)
{
    const auto reload = [](std::unique_ptr<QTranslator>& slot, const QString& file) {
        if (slot)
            QCoreApplication::removeTranslator(slot.get());
        slot = std::make_unique<QTranslator>();
        // A fresh translator is kept even when there is no file or loading fails; it is simply
        // left uninstalled.
        if (!file.isEmpty() && slot->load(file))
            QCoreApplication::installTranslator(slot.get());
    };
    reload(m_program, TranslationFiles::programFile(folder, language));
    reload(m_qt, TranslationFiles::qtFile(folder, language));
}
