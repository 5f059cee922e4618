#pragma once
// RuntimeResets: how to bring every static service back to its state at
// program start, so that tests run one fresh runtime after another in the
// same process. Each service registers its own reset where it is defined
// (a static registrar in its .cpp); nobody lists them by hand.
#include <functional>
#include <string>

namespace Engine {

class RuntimeResets {
public:
    // Run order of the resets: the objects go first (their destruction hooks
    // may still talk to services), then the services that outlive objects.
    static constexpr int kObjects = 0;
    static constexpr int kManagers = 10;
    static constexpr int kServices = 20;

    // Registers `reset` under `name` (a second registration of a name
    // replaces the first); lower `order` runs first, equal orders in
    // registration order.
    static void Add(const std::string& name, int order, std::function<void()> reset);
    // Runs every registered reset.
    static void ResetAll();
};

}  // namespace Engine
