// Writing a plan made under rules in each form, and a broken rule in words.
#include "plan_forms/RuleForms.h"

#include "plan_forms/CsvCell.h"
#include "plan_forms/JsonForm.h"
#include "plan_forms/MethodWords.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanLayout.h"
#include "plan_forms/ProofWords.h"
#include "plan_forms/SvgText.h"
#include "plan_forms/Words.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::vector<std::string>& names, int p)
{
    return p >= 0 && static_cast<std::size_t>(p) < names.size()
               ? "'" + NameInMessage(names[static_cast<std::size_t>(p)]) + "'"
               : "person " + std::to_string(p + 1);
}

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string Ordinal(std::int64_t n)
{
    const std::int64_t tens = n % 100, ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return Grouped(n) + suffix;
}

int FirstRound(const PlanRules& rules) { return rules.firstRound; }

bool Uniform(const RuleWriting& w)
{
    const auto usual = GroupSizes(w.rules.people, w.rules.size);
    if (!usual) return false;
    for (const PlanRound& round : w.report.rounds) {
        std::vector<int> sizes;
        for (const PlanGroup& group : round) sizes.push_back(static_cast<int>(group.size()));
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        if (sizes != *usual) return false;
    }
    return true;
}

// The shape line: the usual header, which --check reads, when every round has everyone in the
// usual sizes; else words that are no header.
std::string ShapeLine(const RuleWriting& w)
{
    const int rounds = static_cast<int>(w.report.rounds.size());
    if (Uniform(w)) {
        return Counted(w.rules.people, "person", "people") + " in " +
               GroupsInWords(w.rules.people, w.rules.size, *GroupSizes(w.rules.people, w.rules.size)) + ", " +
               Counted(rounds, "round", "rounds");
    }
    return "Groups of " + Grouped(w.rules.size) + (w.rules.smaller ? " and fewer" : "") + " for " +
           Counted(w.rules.people, "person", "people") + ", " + Counted(rounds, "round", "rounds") +
           ", the sizes of each round for the people present";
}

// Each person's group (table) in each round, "-" for a round sat out.
std::vector<std::vector<std::string>> PlacesByPerson(const RuleWriting& w)
{
    std::vector<std::vector<std::string>> places(static_cast<std::size_t>(w.rules.people),
                                                 std::vector<std::string>(w.report.rounds.size(), "-"));
    for (std::size_t r = 0; r < w.report.rounds.size(); ++r) {
        for (std::size_t g = 0; g < w.report.rounds[r].size(); ++g) {
            for (const int p : w.report.rounds[r][g]) places[static_cast<std::size_t>(p)][r] = std::to_string(g + 1);
        }
    }
    return places;
}

// The people in no group of any round: they sit out every one, and the text and CSV forms name them
// before the rounds, so that reading the plan back knows them.
std::vector<int> InNoRound(const RuleWriting& w)
{
    std::vector<bool> placed(static_cast<std::size_t>(w.rules.people), false);
    for (const PlanRound& round : w.report.rounds) {
        for (const PlanGroup& group : round) {
            for (const int p : group) placed[static_cast<std::size_t>(p)] = true;
        }
    }
    std::vector<int> out;
    for (int p = 0; p < w.rules.people; ++p) {
        if (!placed[static_cast<std::size_t>(p)]) out.push_back(p);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& names, const PlanGroup& group)
{
    std::string text;
    for (const int p : group) text += (text.empty() ? "" : ", ") + names[static_cast<std::size_t>(p)];
    return text;
}

// A round's group sizes, the largest first, in words: "groups of 4, 4, 2", and for many groups
// "50 groups of 4 and 50 of 2"; without the word groups where it was said before ("4, 3, 3").
std::string SizesInWords(const std::vector<int>& sizes, bool sayGroups)
{
    constexpr std::size_t MostListed = 8;
    std::string words;
    if (sizes.size() <= MostListed) {
        for (const int size : sizes) words += (words.empty() ? "" : ", ") + Grouped(size);
        return (sayGroups ? "groups of " : "") + words;
    }
    for (std::size_t g = 0; g < sizes.size();) {
        std::size_t next = g;
        while (next < sizes.size() && sizes[next] == sizes[g]) ++next;
        const int count = static_cast<int>(next - g);
        words += (words.empty() ? "" : " and ") + Grouped(count) +
                 (words.empty() && sayGroups ? (count == 1 ? " group" : " groups") : "") + " of " + Grouped(sizes[g]);
        g = next;
    }
    return words;
}

// Round numbers in words: "round 3", "rounds 1 to 4", "rounds 1, 2 and 5".
std::string RoundsInWords(const std::vector<int>& rounds)
{
    if (rounds.size() == 1) return "round " + Grouped(rounds.front());
    if (rounds.back() - rounds.front() + 1 == static_cast<int>(rounds.size()))
        return "rounds " + Grouped(rounds.front()) + " to " + Grouped(rounds.back());
    std::string words = "rounds ";
    for (std::size_t i = 0; i < rounds.size(); ++i)
        words += (i == 0 ? "" : i + 1 == rounds.size() ? " and " : ", ") + Grouped(rounds[i]);
    return words;
}

// Why a round's groups have other sizes than the usual.
std::string WhyGrown(const GrownRound& grown)
{
    return "the sets kept together (joined where they share a person) do not fit " + SizesInWords(grown.usual, true) +
           "; of the sizes of as many groups that they fit, these seat the fewest" + (grown.exact ? "" : " found") +
           " beyond the usual sizes (" + Counted(grown.moved, "person", "people") + ")";
}

// The lines that say which rounds' groups grew for the sets kept together, rounds alike in one.
void AddGrownLines(const std::vector<GrownRound>& grown, std::vector<std::string>& lines)
{
    std::vector<bool> said(grown.size(), false);
    for (std::size_t i = 0; i < grown.size(); ++i) {
        if (said[i]) continue;
        std::vector<int> alike;
        for (std::size_t j = i; j < grown.size(); ++j) {
            if (said[j] || grown[j].sizes != grown[i].sizes || grown[j].usual != grown[i].usual) continue;
            said[j] = true;
            alike.push_back(grown[j].round);
        }
        std::string rounds = RoundsInWords(alike);
        rounds[0] = static_cast<char>(rounds[0] - 'a' + 'A');
        lines.push_back(rounds + ": " + SizesInWords(grown[i].sizes, true) + " rather than " +
                        SizesInWords(grown[i].usual, false) + ", as " + WhyGrown(grown[i]));
    }
}

// With --tables, the number of tables when they are no more than the people at the largest: then
// the rule forces repeats; else 0.
int TablesThatForceRepeats(const PlanRules& rules)
{
    const auto everyone = RoundGroupSizes(rules.people, rules.size, rules.smaller);
    if (!rules.tables || !everyone || rules.rounds < 2) return 0;
    const int tables = static_cast<int>(everyone->size());
    return tables <= *std::max_element(everyone->begin(), everyone->end()) ? tables : 0;
}

// Without rounds asked for: how many, and whether that is the most that can be had under the
// rules, in the words of the plain plan's line.
std::string RoundsWords(const RuleReport& report)
{
    return std::string(report.mostRoundsProven ? "the most that can be had (proven): "
                                               : "the most found; more may be possible: ") +
           VerdictWords(report.verdict);
}

}  // namespace

std::vector<GrownRound> GrownRounds(const PlanRules& rules)
{
    std::vector<GrownRound> grown;
    const auto shapes = ShapesOfRounds(rules, rules.rounds);
    for (int r = 0; r < rules.rounds; ++r) {
        const auto& shape = shapes[static_cast<std::size_t>(r)];
        if (!shape || !shape->Grown()) continue;
        grown.push_back({rules.firstRound + r, shape->sizes, shape->usual, shape->moved, shape->exact});
    }
    return grown;
}

std::vector<RuleState> RuleStates(const PlanRules& rules, const std::vector<RuleFault>& broken, std::int64_t forced)
{
    const auto holds = [&](std::initializer_list<RuleFault::Kind> kinds) {
        return std::none_of(broken.begin(), broken.end(), [&](const RuleFault& f) {
            return std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end();
        });
    };
    std::vector<RuleState> states;
    const bool anyAbsent =
        std::any_of(rules.absent.begin(), rules.absent.end(), [](const auto& a) { return !a.empty(); });
    const auto grown = GrownRounds(rules);
    states.push_back(
        {"present",
         std::string(anyAbsent ? "absentees sit out their rounds, " : "") + "groups of " + Grouped(rules.size) +
             (rules.smaller ? " and " + Grouped(rules.size - 1) : "") + " for the people present" +
             (grown.empty() ? ""
                            : ", other sizes in " + Counted(static_cast<int>(grown.size()), "round", "rounds") +
                                  " for the sets kept together"),
         holds({RuleFault::AbsentPlaced, RuleFault::LeftOut, RuleFault::Twice, RuleFault::Stranger,
                RuleFault::WrongSizes})});
    const auto sizes = rules.SizesOfRounds();
    const bool odd = sizes && std::any_of(sizes->begin(), sizes->end(), [&](const std::vector<int>& round) {
                         return std::any_of(round.begin(), round.end(), [&](int s) { return s != rules.size; });
                     });
    // The turns give way where another rule, or a repeat, clashes with them; the words say so.
    if (odd) {
        states.push_back({"turns",
                          "the seats in groups of another size than " + Grouped(rules.size) +
                              " taken in turns, round by round, as far as the other rules and the fewest repeats "
                              "allow",
                          holds({RuleFault::OddAgain}), true});
    }
    if (!rules.apart.empty())
        states.push_back({"apart", "kept apart (" + Counted(static_cast<int>(rules.apart.size()), "set", "sets") + ")",
                          holds({RuleFault::Apart})});
    if (!rules.together.empty()) {
        states.push_back({"together",
                          "kept together (" + Counted(static_cast<int>(rules.together.size()), "set", "sets") +
                              "), forcing " + Counted(forced, "meeting", "meetings") + " again",
                          holds({RuleFault::Split})});
    }
    if (rules.tables) {
        const int visits = rules.TableVisitsOfSizes();
        const std::string kept =
            visits <= 1 ? "nobody at one table twice" : "nobody more than " + Grouped(visits) + " times at one table";
        states.push_back(
            {"tables",
             "group k at table k, " + kept + (rules.historyTables ? ", the earlier rounds' tables counted" : "") +
                 (TablesThatForceRepeats(rules) > 0 ? " (with no more tables than people at one, this forces repeats)"
                                                    : ""),
             holds({RuleFault::SameTable})});
    }
    if (!rules.category.empty())
        states.push_back({"balance", "categories balanced in every group", holds({RuleFault::Unbalanced})});
    if (!rules.history.empty()) {
        states.push_back({"after",
                          "after " + Counted(static_cast<int>(rules.history.size()), "round", "rounds") +
                              " played, whose meetings count as met",
                          true});
    }
    return states;
}

std::string RuleState::Verdict(bool loud) const
{
    if (holds) return ": holds";
    if (preference) return ": not always";
    return loud ? ": BROKEN" : ": broken";
}

std::string RuleFaultWords(const std::vector<std::string>& names, const RuleFault& f, int first,
                           const std::vector<std::string>& categories, bool tables)
{
    const std::string round = "round " + Grouped(f.round + first);
    // At tables the groups are named by their tables, as the forms show them.
    const std::string group = (tables ? "table " : "group ") + Grouped(f.group + 1);
    const std::string inGroup = (tables ? "at " : "in ") + group;
    switch (f.kind) {
        case RuleFault::AbsentPlaced:
            return round + ": " + Quoted(names, f.person) + " sits it out but is " + inGroup;
        case RuleFault::LeftOut:
            return round + ": " + Quoted(names, f.person) + " is present but in no group";
        case RuleFault::Twice:
            return round + ": " + Quoted(names, f.person) + " is in it twice, again " + inGroup;
        case RuleFault::Stranger:
            return round + ": " + Quoted(names, f.person) + " is not one of the people";
        case RuleFault::WrongSizes:
            return f.group < 0 ? round + ": the people present do not split into groups of the size"
                               : round + ": " + group + " has " + Grouped(f.count) +
                                     " people, not a size for the people present";
        case RuleFault::Apart:
            return round + ": " + Quoted(names, f.person) + " and " + Quoted(names, f.other) + ", kept apart, share " +
                   group;
        case RuleFault::Split:
            return round + ": " + Quoted(names, f.person) + " and " + Quoted(names, f.other) +
                   ", kept together, are in different groups";
        case RuleFault::SameTable:
            return round + ": " + Quoted(names, f.person) + " at table " + Grouped(f.group + 1) + " for the " +
                   Ordinal(f.count) + " time";
        case RuleFault::OddAgain:
            return round + ": " + Quoted(names, f.person) + " " + inGroup + ", of another size, for the " +
                   Ordinal(f.count) + " time, while " + Quoted(names, f.other) +
                   ", present with fewer such turns, is in a group of the usual size";
        case RuleFault::Unbalanced:
            return round + ": " + group + " holds " + Grouped(f.count) + " of category " +
                   (f.other >= 0 && static_cast<std::size_t>(f.other) < categories.size()
                        ? "'" + NameInMessage(categories[static_cast<std::size_t>(f.other)]) + "'"
                        : Grouped(f.other + 1)) +
                   ", outside its share";
    }
    return "";
}

FindingLines RuleFindingLines(const RuleWriting& w)
{
    const RuleReport& report = w.report;
    FindingLines findings;
    std::vector<std::string>& lines = findings.lines;
    lines.push_back(ShapeLine(w));
    if (report.mostRoundsAsked) lines.push_back("Rounds: " + RoundsWords(report));
    std::string rules = "Rules:";
    const auto states = RuleStates(w.rules, report.broken, report.count.forced);
    for (std::size_t i = 0; i < states.size(); ++i)
        rules += std::string(i == 0 ? " " : "; ") + states[i].words + states[i].Verdict(true);
    lines.push_back(std::move(rules));
    for (const RuleFault& fault : report.broken)
        lines.push_back("  " +
                        RuleFaultWords(w.names, fault, FirstRound(w.rules), w.rules.categoryNames, w.rules.tables));
    const bool turnsAlone =
        !report.broken.empty() && std::all_of(report.broken.begin(), report.broken.end(),
                                              [](const RuleFault& f) { return f.kind == RuleFault::OddAgain; });
    if (turnsAlone) {
        lines.push_back(
            "The turns in the groups of another size give way to the other rules, which hold, and to the "
            "repeats: no plan with as few repeats that keeps every turn was found in the time");
    }
    findings.repeats = lines.size();
    lines.push_back("Repeated meetings: " + Grouped(report.count.repeats));
    for (const RepeatedPair& pair : report.count.repeated) {
        lines.push_back("  " + w.names[static_cast<std::size_t>(pair.first)] + " and " +
                        w.names[static_cast<std::size_t>(pair.second)] + " meet " +
                        Counted(pair.times, "time", "times"));
    }
    lines.push_back("Found by " + MethodWords(report.foundBy));
    if (report.interrupted) lines.push_back("Stopped before its time: the best plan found so far");
    // As a plain plan states it, where the rules only take plans away.
    if (report.bound) lines.push_back(CountingBoundWords(*report.bound));
    AddGrownLines(GrownRounds(w.rules), lines);
    // The reader knows the tables by this line, the same as ReadText.cpp's.
    if (w.rules.tables) lines.push_back("Each group sits at the table named with it");
    if (const int tables = TablesThatForceRepeats(w.rules); tables > 0) {
        // Two rounds without a repeat would be orthogonal: a table of the second holds at most one of
        // each table of the first, so with as many people as tables it holds one of each, and the
        // one from its own table sits there twice.
        lines.push_back("The tables force repeated meetings: with no more tables (" + Grouped(tables) +
                        ") than people at the largest, two rounds without a repeat would be orthogonal, such a table "
                        "holding one person from each table of the other round, its own included, who would sit "
                        "at it twice");
    }
    if (FirstRound(w.rules) > 1) {
        lines.push_back("After " + Counted(FirstRound(w.rules) - 1, "round", "rounds") +
                        " played: the rounds are numbered on from theirs");
    }
    for (const int p : InNoRound(w)) lines.push_back("Sits out every round: " + w.names[static_cast<std::size_t>(p)]);
    return findings;
}

std::string RulePlanText(const RuleWriting& w)
{
    const RuleReport& report = w.report;
    std::string text = FindingsText(RuleFindingLines(w));
    for (std::size_t r = 0; r < report.rounds.size(); ++r) {
        text += "\nRound " + Grouped(static_cast<std::int64_t>(r) + FirstRound(w.rules)) + "\n";
        for (std::size_t g = 0; g < report.rounds[r].size(); ++g) {
            const std::string table = w.rules.tables ? "Table " + Grouped(static_cast<std::int64_t>(g) + 1) + ": " : "";
            text += "  " + table + Joined(w.names, report.rounds[r][g]) + "\n";
        }
    }
    if (w.byPerson) {
        text += "\n# By person: " + std::string(w.rules.tables ? "the table" : "the group") +
                " in each round, - for a round sat out\n";
        const auto places = PlacesByPerson(w);
        for (std::size_t p = 0; p < places.size(); ++p) {
            std::string line;
            for (const std::string& place : places[p]) line += (line.empty() ? "" : ", ") + place;
            text += "#   " + w.names[p] + ": " + line + "\n";
        }
    }
    return text;
}

std::string RulePlanCsv(const RuleWriting& w)
{
    // The column names tell the reader that the groups sit at tables.
    std::string csv = w.rules.tables ? "round,table,person\n" : "round,group,person\n";
    for (const int p : InNoRound(w)) csv += "-,-," + CsvCell(w.names[static_cast<std::size_t>(p)]) + "\n";
    for (std::size_t r = 0; r < w.report.rounds.size(); ++r) {
        for (std::size_t g = 0; g < w.report.rounds[r].size(); ++g) {
            for (const int p : w.report.rounds[r][g]) {
                csv += std::to_string(static_cast<int>(r) + FirstRound(w.rules)) + "," + std::to_string(g + 1) + "," +
                       CsvCell(w.names[static_cast<std::size_t>(p)]) + "\n";
            }
        }
    }
    if (w.byPerson) {
        csv += "\nperson";
        for (std::size_t r = 0; r < w.report.rounds.size(); ++r)
            csv += ",round " + std::to_string(static_cast<int>(r) + FirstRound(w.rules));
        csv += "\n";
        const auto places = PlacesByPerson(w);
        for (std::size_t p = 0; p < places.size(); ++p) {
            csv += CsvCell(w.names[p]);
            for (const std::string& place : places[p]) csv += "," + place;
            csv += "\n";
        }
    }
    return csv;
}

std::string RulePlanJson(const RuleWriting& w)
{
    const RuleReport& report = w.report;
    Json rules = Json::array();
    for (const RuleState& state : RuleStates(w.rules, report.broken, report.count.forced))
        rules.push_back(
            {{"rule", state.key}, {"words", state.words}, {"holds", state.holds}, {"preference", state.preference}});
    Json broken = Json::array();
    for (const RuleFault& fault : report.broken)
        broken.push_back(RuleFaultWords(w.names, fault, FirstRound(w.rules), w.rules.categoryNames, w.rules.tables));
    Json grown = Json::array();
    for (const GrownRound& round : GrownRounds(w.rules)) {
        grown.push_back(
            {{"round", round.round}, {"sizes", round.sizes}, {"usual", round.usual}, {"why", WhyGrown(round)}});
    }
    Json json = {{"people", w.names},
                 {"size", w.rules.size},
                 {"smaller", w.rules.smaller},
                 {"first_round", FirstRound(w.rules)},
                 {"tables", w.rules.tables},
                 {"rounds", JsonRounds(w.names, report.rounds)},
                 {"rules", rules},
                 {"grown_rounds", grown},
                 {"broken", broken},
                 {"repeated_pairs", report.count.repeats},
                 {"forced_meetings", report.count.forced},
                 {"repeats", JsonRepeats(w.names, report.count.repeated)},
                 {"method", MethodWords(report.foundBy)}};
    if (report.bound) {
        json["bound"] = {{"rounds_without_repeats", report.bound->roundsWithoutRepeats},
                         {"least_repeats", report.bound->leastRepeats}};
    }
    if (report.mostRoundsAsked) {
        json["rounds_reason"] = VerdictWords(report.verdict);
        json["most_rounds_proven"] = report.mostRoundsProven;
    }
    json["interrupted"] = report.interrupted;
    if (w.byPerson) {
        Json byPerson = Json::object();
        const auto places = PlacesByPerson(w);
        // The group (table) numbers, null for a round sat out.
        for (std::size_t p = 0; p < places.size(); ++p) {
            Json row = Json::array();
            for (const std::string& place : places[p]) row.push_back(place == "-" ? Json() : Json(std::stoi(place)));
            byPerson[w.names[p]] = std::move(row);
        }
        json["by_person"] = byPerson;
    }
    return JsonLaidOut(json, {"rounds", "rules", "by_person", "grown_rounds"});
}

std::string RulePlanSvg(const RuleWriting& w)
{
    // A plain page, a line each at its baseline y: the rules, then each round a heading and its
    // groups (tables) a line each, laid out as every plan's rounds are, then the sheet by person.
    constexpr double Line = 20, Left = 30, Width = 1100;
    std::vector<std::pair<double, std::string>> lines;
    double y = 40;
    const auto say = [&](std::string text) {
        lines.emplace_back(y, std::move(text));
        y += Line;
    };
    say(Counted(w.rules.people, "person", "people") + " in groups of " + Grouped(w.rules.size));
    if (w.report.mostRoundsAsked) say("Rounds: " + RoundsWords(w.report));
    for (const RuleState& state : RuleStates(w.rules, w.report.broken, w.report.count.forced))
        say(state.words + state.Verdict(false));
    // Each group a line as wide as the page: a row of its own.
    std::vector<std::vector<BoxSize>> sizes;
    for (const PlanRound& round : w.report.rounds) sizes.emplace_back(round.size(), BoxSize{Width - 2 * Left, Line});
    const PlanLayout layout =
        LayOutRounds(sizes, PageFrame{.left = Left, .right = Width - Left, .top = y, .heading = Line});
    for (const LaidOut& item : layout.placed) {
        const auto r = static_cast<std::size_t>(item.round);
        lines.emplace_back(
            item.y, item.box < 0 ? "Round " + Grouped(item.round + FirstRound(w.rules))
                                 : "    " + std::string(w.rules.tables ? "Table " : "Group ") + Grouped(item.box + 1) +
                                       ": " + Joined(w.names, w.report.rounds[r][static_cast<std::size_t>(item.box)]));
    }
    y = layout.end;
    if (w.byPerson) {
        say("By person");
        const auto places = PlacesByPerson(w);
        for (std::size_t p = 0; p < places.size(); ++p) {
            std::string line;
            for (const std::string& place : places[p]) line += (line.empty() ? "" : ", ") + place;
            say("    " + w.names[p] + ": " + line);
        }
    }
    const auto whole = [](double value) { return std::to_string(static_cast<std::int64_t>(value)); };
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + whole(Width) + "\" height=\"" + whole(y) +
        "\" font-family=\"sans-serif\" font-size=\"14\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (const auto& [baseline, text] : lines) {
        svg += "<text x=\"" + whole(Left) + "\" y=\"" + whole(baseline) + "\" xml:space=\"preserve\">" + XmlText(text) +
               "</text>\n";
    }
    return svg + "</svg>\n";
}

std::string WrittenUnderRules(PlanForm form, const RuleWriting& writing)
{
    switch (form) {
        case PlanForm::Text:
            return RulePlanText(writing);
        case PlanForm::Csv:
            return RulePlanCsv(writing);
        case PlanForm::Json:
            return RulePlanJson(writing);
        case PlanForm::Svg:
            return RulePlanSvg(writing);
    }
    return {};
}

std::vector<std::string> NotKeptLines(const std::vector<std::string>& names, const PlanRules& rules,
                                      const std::vector<RuleFault>& hard, bool interrupted)
{
    constexpr std::size_t Shown = 5;
    std::vector<std::string> lines{"no plan was found" +
                                   std::string(interrupted ? " before the stop" : " in the time") +
                                   " that keeps every rule; the best breaks " +
                                   Counted(static_cast<std::int64_t>(hard.size()), "rule", "rules") + ":"};
    for (std::size_t i = 0; i < std::min(hard.size(), Shown); ++i)
        lines.push_back("  " + RuleFaultWords(names, hard[i], rules.firstRound, rules.categoryNames, rules.tables));
    if (hard.size() > Shown)
        lines.push_back("  and " + Grouped(static_cast<std::int64_t>(hard.size() - Shown)) + " more");
    return lines;
}
