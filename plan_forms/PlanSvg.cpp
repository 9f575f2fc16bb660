// The SVG form: a page to print and hang up. Of a plan without rules a title, then each round's
// numbered groups as boxes as wide as their longest names, wrapped in rows to the width of a printed
// page (PlanLayout); each name in black beside a coloured marker, neighbours in a group marked in
// different hues. Under rules a page of lines: the rules, each round's groups (tables) a line each.
#include <algorithm>
#include <cstdio>

#include "plan_forms/FormParts.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/PlanLayout.h"
#include "plan_forms/RuleWords.h"
#include "plan_forms/SvgText.h"
#include "plan_forms/Words.h"

namespace {

constexpr double PageWidth = 1100;  // A4 landscape at 96 dpi, less the printer's margins
constexpr double Margin = 30, BoxGap = 12, Padding = 10;
constexpr double NameSize = 14, LineHeight = 20, LabelSize = 12, LabelHeight = 20;
constexpr double MarkerRadius = 5, MarkerSpace = 16;
constexpr double TitleSize = 22, SubtitleSize = 14, RoundSize = 16, RoundHeight = 30;

// Tenths of a pixel: enough for a page, and short.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) number.erase(number.size() - 2);
    return number;
}

std::string TextElement(const std::string& attributes, double x, double y, std::string_view text)
{
    return "<text " + attributes + " x=\"" + Number(x) + "\" y=\"" + Number(y) + "\">" + XmlText(text) + "</text>\n";
}

struct Box {
    std::string label;
    const PlanGroup* group;
    double width, height;
};

Box BoxOf(const std::vector<std::string>& names, const PlanGroup& group, std::size_t g)
{
    Box box{"Group " + Grouped(static_cast<std::int64_t>(g + 1)), &group, 0, 0};
    double widest = EstimatedTextWidth(box.label, LabelSize) * 1.1;  // bold
    for (const int p : group)
        widest = std::max(widest, MarkerSpace + EstimatedTextWidth(names[static_cast<std::size_t>(p)], NameSize));
    box.width = widest + 2 * Padding;
    box.height = LabelHeight + static_cast<double>(group.size()) * LineHeight + Padding;
    return box;
}

std::string DrawBox(const std::vector<std::string>& names, const Box& box, double left, double top)
{
    std::string svg = "<g class=\"group\">\n<rect class=\"group\" x=\"" + Number(left) + "\" y=\"" + Number(top) +
                      "\" width=\"" + Number(box.width) + "\" height=\"" + Number(box.height) +
                      "\" rx=\"6\" fill=\"#f7f7f2\" stroke=\"#777777\"/>\n";
    svg += TextElement("class=\"label\" font-size=\"12\" font-weight=\"bold\" fill=\"#555555\"", left + Padding,
                       top + 15, box.label);
    const std::vector<std::string>& colours = MarkerColours();
    for (std::size_t k = 0; k < box.group->size(); ++k) {
        const double baseline = top + LabelHeight + static_cast<double>(k) * LineHeight + 14;
        svg += "<circle cx=\"" + Number(left + Padding + MarkerRadius) + "\" cy=\"" + Number(baseline - 5) + "\" r=\"" +
               Number(MarkerRadius) + "\" fill=\"" + colours[k % colours.size()] + "\"/>\n";
        svg += TextElement("class=\"name\"", left + Padding + MarkerSpace, baseline,
                           names[static_cast<std::size_t>((*box.group)[k])]);
    }
    return svg + "</g>\n";
}

std::string Subtitle(const PlanReport& report)
{
    if (report.count.repeats == 0) return "Nobody meets anyone twice.";
    return Counted(report.count.repeats, "repeated meeting", "repeated meetings") +
           (report.Proven() ? ", the fewest possible." : ".");
}

// Wide enough for the widest box, and at least a page.
double PageWidthFor(const std::vector<std::string>& names, const std::vector<PlanRound>& rounds)
{
    double widest = 0;
    for (const PlanRound& round : rounds) {
        for (std::size_t g = 0; g < round.size(); ++g) widest = std::max(widest, BoxOf(names, round[g], g).width);
    }
    return std::max(PageWidth, widest + 2 * Margin);
}

std::string BoxedPage(const PlanWriting& w)
{
    const std::vector<std::string>& names = w.names;
    const std::vector<PlanRound>& rounds = w.report.rounds;
    const double width = PageWidthFor(names, rounds);
    std::string body =
        TextElement("class=\"title\" font-size=\"22\" font-weight=\"bold\"", Margin, Margin + TitleSize, ShapeLine(w));
    body += TextElement("class=\"subtitle\" font-size=\"14\"", Margin, Margin + TitleSize + 8 + SubtitleSize,
                        Subtitle(w.report));
    std::vector<std::vector<Box>> boxes(rounds.size());
    std::vector<std::vector<BoxSize>> sizes(rounds.size());
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            boxes[r].push_back(BoxOf(names, rounds[r][g], g));
            sizes[r].push_back({boxes[r].back().width, boxes[r].back().height});
        }
    }
    // One page as long as the plan: the frame has no bottom.
    const PageFrame frame{.left = Margin,
                          .right = width - Margin,
                          .top = Margin + TitleSize + SubtitleSize + 30,
                          .heading = RoundHeight,
                          .gap = BoxGap,
                          .roundGap = 2 * BoxGap};
    const PlanLayout layout = LayOutRounds(sizes, frame);
    for (const LaidOut& item : layout.placed) {
        if (item.box < 0) {
            body += TextElement("class=\"round\" font-size=\"16\" font-weight=\"bold\"", item.x, item.y + RoundSize,
                                "Round " + Grouped(item.round + 1));
        } else {
            body += DrawBox(names, boxes[static_cast<std::size_t>(item.round)][static_cast<std::size_t>(item.box)],
                            item.x, item.y);
        }
    }
    const double height = layout.end + Margin;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
           Number(height) + "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"14\">\n" +
           "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" + body + "</svg>\n";
}

// A plain page, a line each at its baseline y: the rules, then each round a heading and its groups
// (tables) a line each, laid out as every plan's rounds are, then the sheet by person.
std::string LinedPage(const PlanWriting& w)
{
    constexpr double Line = 20, Left = 30, Width = 1100;
    std::vector<std::pair<double, std::string>> lines;
    double y = 40;
    const auto say = [&](std::string text) {
        lines.emplace_back(y, std::move(text));
        y += Line;
    };
    say(Counted(w.rules.people, "person", "people") + " in groups of " + Grouped(w.rules.size));
    if (w.report.mostRounds) say("Rounds: " + RoundsWords(w.report));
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
            item.y, item.box < 0 ? "Round " + Grouped(item.round + w.rules.firstRound)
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

}  // namespace

std::string PlanSvg(const PlanWriting& writing)
{
    return writing.UnderRules() ? LinedPage(writing) : BoxedPage(writing);
}
