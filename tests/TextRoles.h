#pragma once
// Who reads a text, and the smallest size (design pixels) it may be drawn at:
// children's texts 40, parents' texts 32. A text is a parents' text when the
// path of its object (names from its file's root, or from the scene's root at
// run time) runs through one of the subtrees below; every other text is a
// children's text. A parents' text elsewhere joins with one line here.
#include <string>
#include <vector>

namespace TextRoles {

inline constexpr float kChildrenMinimum = 40.0f;
inline constexpr float kParentsMinimum = 32.0f;

// Subtrees (object paths) whose texts are for parents.
inline const std::vector<std::string> kParentsSubtrees = {
    "InfoCards/CardParents",  // the information for parents and the credits
};

inline bool IsParentsText(const std::string& objectPath) {
    for (const std::string& subtree : kParentsSubtrees) {
        const size_t at = objectPath.find(subtree);
        if (at == std::string::npos) continue;
        const size_t end = at + subtree.size();
        const bool startsAName = at == 0 || objectPath[at - 1] == '/';
        const bool endsAName = end == objectPath.size() || objectPath[end] == '/';
        if (startsAName && endsAName) return true;
    }
    return false;
}

inline float MinimumFor(const std::string& objectPath) {
    return IsParentsText(objectPath) ? kParentsMinimum : kChildrenMinimum;
}

}  // namespace TextRoles
