#pragma once
#include <cstddef>

// The process's file descriptors, which every listener's connections share with the
// database, the logs and the listeners themselves. Connections take one each while a
// number of spare ones is kept free for the rest, so accepting stops short of "too many
// open files" instead of running into it. Process-wide, as descriptors are.
namespace DescriptorBudget {

void keepSpare(std::size_t descriptors);
// A connection's socket is opened, or closed.
void took();
void gave();
// Whether the descriptors the connections hold still leave the spare ones free, and
// alsoFree more (another listener's share), under the descriptor limit of the moment.
bool withinBudget(std::size_t alsoFree);

}  // namespace DescriptorBudget
