// The parts of Platform that every back end shares.
#include "engine/platform/Platform.h"

#include <cctype>

namespace Engine {
namespace {

struct Product {
    std::string organization;
    std::string name = "Engine";
};
Product& TheProduct() {
    static Product p;
    return p;
}

}  // namespace

// An empty name keeps the earlier one, at first "Engine", while an empty organization does
// overwrite what was there.
void Platform::SetProduct(const std::string& organization, const std::string& name) {
    TheProduct().organization = organization;
    if (!name.empty()) TheProduct().name = name;
}

const std::string& Platform::ProductName() { return TheProduct().name; }

const std::string& Platform::ProductOrganization() { return TheProduct().organization; }

bool Platform::IsAllowedURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t schemeLength = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (schemeLength == 0 || url.size() <= schemeLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Rejects control characters, spaces and DEL; bytes from 0x80 up pass.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace Engine
