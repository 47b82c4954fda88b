#pragma once

// The camera library decodes and draws each wireless camera's frames on a
// thread of its own. With several cameras at full rate a small machine runs
// out of cores, and the interface thread of the program would wait behind
// them for its share; clicks and repaints then lag although a late camera
// frame matters far less than a late click.
namespace ostrel {

// Lets the calling thread, and only it, give way to the process's other
// threads when the processor is short. False when the system refused.
bool lowerCurrentThreadPriority();

} // namespace ostrel
