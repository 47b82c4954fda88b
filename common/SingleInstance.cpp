/*
 * Decides whether this process is the first instance by creating a shared memory segment under a
 * key, with a system semaphore serialising the check across processes.
 */
#include "SingleInstance.h"

#include "platform/SharedMemoryCleanup.h"

#include <QSharedMemory>
#include <QSystemSemaphore>

SingleInstance::SingleInstance(const QString& semaphoreKey, const QString& memoryKey)
    : m_semaphore(std::make_unique<QSystemSemaphore>(semaphoreKey, 1, QSystemSemaphore::Open))
    , m_memory(std::make_unique<QSharedMemory>(memoryKey))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_semaphore->acquire();
    platform::releaseAbandonedSharedMemory(m_memory->key());
    // create() fails when another process already holds the segment.
    const bool first = m_memory->create(1, QSharedMemory::ReadWrite);
    m_semaphore->release();
    return first;
}
