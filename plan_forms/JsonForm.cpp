// The rounds, the repeats and the layout of the JSON forms.
#include "plan_forms/JsonForm.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 keeps a value on one line, which JsonLaidOut relies on for its layout. Under
// nlohmann's default error handler, dump would throw on a name that is not UTF-8.
std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Json JsonRounds(const std::vector<std::string>& names, const std::vector<PlanRound>& rounds)
{
    Json list = Json::array();
    for (const PlanRound& round : rounds) {
        Json groups = Json::array();
        for (const PlanGroup& group : round) {
            Json people = Json::array();
            for (const int p : group) people.push_back(names[static_cast<std::size_t>(p)]);
            groups.push_back(std::move(people));
        }
        list.push_back(std::move(groups));
    }
    return list;
}

Json JsonRepeats(const std::vector<std::string>& names, const std::vector<RepeatedPair>& repeated)
{
    Json list = Json::array();
    for (const RepeatedPair& pair : repeated) {
        // nlohmann takes a braced list for an object only when each item is a pair that begins
        // with a string. So the outer braces make the object, and the two names, being plain
        // strings, make an array.
        list.push_back(
            {{"people", {names[static_cast<std::size_t>(pair.first)], names[static_cast<std::size_t>(pair.second)]}},
             {"times", pair.times}});
    }
    return list;
}

std::string JsonLaidOut(const Json& json, std::initializer_list<std::string_view> listed)
{
    std::string text = "{";
    for (auto item = json.begin(); item != json.end(); ++item) {
        text += std::string(item == json.begin() ? "\n" : ",\n") + "  " + Dumped(item.key()) + ": ";
        // An empty list stays on the key's line as [] instead of opening brackets around nothing.
        // The keys listed should hold arrays or objects, since whatever is not an object gets
        // square brackets below.
        if (std::find(listed.begin(), listed.end(), item.key()) == listed.end() || item->empty()) {
            text += Dumped(*item);
            continue;
        }
        const bool object = item->is_object();
        text += object ? "{" : "[";
        bool first = true;
        for (auto part = item->begin(); part != item->end(); ++part) {
            // key() may be asked only while going through an object; on an array's iterator
            // nlohmann throws.
            text += (first ? "\n    " : ",\n    ") + (object ? Dumped(part.key()) + ": " : "") + Dumped(*part);
            first = false;
        }
        text += object ? "\n  }" : "\n  ]";
    }
    return text + "\n}\n";
}
