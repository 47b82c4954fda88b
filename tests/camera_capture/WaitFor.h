#pragma once

#include <QCoreApplication>
#include <chrono>
#include <thread>

// Polls pred until it holds or ms pass, letting queued signals through meanwhile.
template <typename Pred>
bool waitFor(Pred pred, int ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
