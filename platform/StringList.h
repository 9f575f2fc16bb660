// A list of strings, each with an optional attached object, ordered and searched without regard to case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Case-insensitive three-way comparison in ASCII: capital letters sort alphabetically, and a name in
// small letters compares equal to the same name in capitals.
int CompareText(std::string_view left, std::string_view right);

// The list does not own its objects; a derived list that does frees them itself.
template <class Object = void>
class TStringList {
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    TStringList(TStringList&&) noexcept = default;
    TStringList& operator=(TStringList&&) noexcept = default;
    virtual ~TStringList() = default;

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& Strings(int index) const { return entries_[Slot(index)].text; }
    Object* Objects(int index) const { return entries_[Slot(index)].object; }

    // Appends at the end and returns the new entry's index; duplicates are kept.
    int Add(std::string text) { return AddObject(std::move(text), nullptr); }
    int AddObject(std::string text, Object* object)
    {
        entries_.push_back(Entry{std::move(text), object});
        return Count() - 1;
    }

    void Delete(int index) { entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index)); }
    virtual void Clear() { entries_.clear(); }

    // First match from the front, or -1.
    int IndexOf(std::string_view text) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (CompareText(Strings(i), text) == 0) return i;
        }
        return -1;
    }

    // Stable, so equal names keep the order in which they were added.
    void Sort()
    {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return CompareText(a.text, b.text) < 0; });
    }

    // Binary search over a list sorted by Sort(); on a match, index is set to the first equal entry.
    bool Find(std::string_view text, int& index) const
    {
        auto first = std::lower_bound(entries_.begin(), entries_.end(), text,
                                      [](const Entry& e, std::string_view t) { return CompareText(e.text, t) < 0; });
        index = static_cast<int>(first - entries_.begin());
        return first != entries_.end() && CompareText(first->text, text) == 0;
    }

    // Each line followed by CR LF.
    std::string Text() const
    {
        std::string text;
        for (const Entry& entry : entries_) text.append(entry.text).append("\r\n");
        return text;
    }

private:
    struct Entry {
        std::string text;
        Object* object;
    };
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

    std::vector<Entry> entries_;
};

}  // namespace platform
