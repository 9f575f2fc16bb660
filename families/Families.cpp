// The families that the build found, put in the order of their places.
#include "families/Families.h"

#include <algorithm>
#include <array>

namespace {

#define SCHOOLGIRLS_FAMILY(name) &name##Family,
constexpr std::array FamiliesFound = {
#include "families/FamilyList.h"
};
#undef SCHOOLGIRLS_FAMILY

}  // namespace

std::span<const Family* const> Families()
{
    static const auto inOrder = [] {
        auto families = FamiliesFound;
        std::sort(families.begin(), families.end(),
                  [](const Family* a, const Family* b) { return a->place < b->place; });
        return families;
    }();
    return inOrder;
}
