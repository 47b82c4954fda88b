#pragma once
#include <QString>

#include <memory>

class QSharedMemory;
class QSystemSemaphore;

// One running copy per user session: the first process creates a one-byte
// shared memory segment under a fixed key, later ones find it taken.
class SingleInstance
{
public:
    SingleInstance(const QString& semaphoreKey, const QString& memoryKey);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is the only instance; it then holds the segment
    // for as long as this object lives.
    bool acquire();

private:
    std::unique_ptr<QSystemSemaphore> m_semaphore;
    std::unique_ptr<QSharedMemory> m_memory;
};
