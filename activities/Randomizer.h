#pragma once
// Randomizer: random draws over lists of any element type, on the engine's
// random generator (so a run started with a fixed seed draws the same).
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Lumivarra {

// Static random helpers for lists (see the header comment).
class Randomizer {
public:
    // `number` elements of `list` without repeating an entry, in drawing
    // order. A list shorter than `number` yields all its entries (shuffled):
    // asking for more than there are can never loop.
    template <class T>
    static std::vector<T> GetRandomDifferentElements(const std::vector<T>& list, int number) {
        std::vector<T> out;
        std::vector<bool> used(list.size(), false);
        const int count = static_cast<int>(list.size());
        const int wanted = number < count ? number : count;
        for (int drawn = 0; drawn < wanted; ++drawn) {
            int index = Engine::Random::Range(0, count);
            while (used[static_cast<size_t>(index)]) index = Engine::Random::Range(0, count);
            used[static_cast<size_t>(index)] = true;
            out.push_back(list[static_cast<size_t>(index)]);
        }
        return out;
    }

    // Shuffles `list` in place (Fisher-Yates from the end).
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t j = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[j], list[n]);
        }
    }
};

}  // namespace Lumivarra
