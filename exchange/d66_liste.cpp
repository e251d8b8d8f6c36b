/*
 * Reads levelling records from fixed-column text, keeps the kind-66 records of the chosen level
 * codes as elements, and derives what the levelling dialog shows. AddFile reads the bytes,
 * AddBytes splits them into lines and reports the lines that are no reading to m_skipped, and
 * AddLine cuts each line with ReadD66Fields and appends one element per point. Prepare must run
 * after the last file is added: it sorts the elements and fills the position slots that SlotOf,
 * Statistics, PositionSchema and LageTexts then read.
 */
#include "exchange/d66_liste.h"

#include "core/codepage.h"
#include "eval/konvert.h"
#include "exchange/datei.h"

#include <algorithm>

namespace veltrona {

namespace {

// Column boundaries of the fields (columns counted from 0).
constexpr std::size_t kBounds[kD66FieldCount + 1] = {0,  7,  9,  18, 20, 28, 35,  43, 50,
                                                     58, 65, 73, 80, 88, 95, 103, 110};

bool OnlyBlanks(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The record-kind columns of a record hold a number, right-aligned in blanks.
bool IsRecordOfAnyKind(std::string_view line) {
    // A line shorter than the seven record-kind columns is checked as far as it goes; kind columns
    // of blanks only, or with any sign besides digits and blanks, are no record.
    const std::string_view kind = line.substr(0, kBounds[1]);
    return kind.find_first_of("0123456789") != std::string_view::npos &&
           kind.find_first_not_of(" 0123456789") == std::string_view::npos;
}

} // namespace

// Every field is read whole: its digits make the value, a minus anywhere in it makes it negative,
// and other characters are passed over, so a blank field inside the line reads 0, not kD66NoValue.
// Reading stops after the field that reaches the end of the line or after which only blanks
// follow: a line of 50 columns gives count 7 (fields 0 to 6), and an empty line gives count 1 with
// field 0 at 0.
int ReadD66Fields(std::string_view line, D66Fields& fields) {
    fields.fill(kD66NoValue);
    int count = 0;
    for (int f = 0; f < kD66FieldCount; ++f) {
        const std::size_t begin = std::min(kBounds[f], line.size());
        const std::size_t end = std::min(kBounds[f + 1], line.size());
        // At most nine digits fit a field, so the value cannot leave 32 bits.
        std::int32_t value = 0;
        bool negative = false;
        for (std::size_t i = begin; i < end; ++i) {
            const char c = line[i];
            if (c >= '0' && c <= '9')
                value = value * 10 + (c - '0');
            else if (c == '-')
                negative = true;
        }
        fields[static_cast<std::size_t>(f)] = negative ? -value : value;
        ++count;
        if (end >= line.size() || OnlyBlanks(line.substr(end)))
            break;
    }
    return count;
}

void d66Liste::Clear() {
    m_elements.clear();
    m_slots.fill(d66Slot{});
    m_used = 0;
    m_minStation = m_maxStation = 0;
    m_skipped.Clear();
    m_files = 0;
}

bool d66Liste::AddLine(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return true;
    D66Fields fields;
    const int count = ReadD66Fields(line, fields);
    if (fields[0] != 66)
        return IsRecordOfAnyKind(line);
    const int code = fields[1];
    // A code of 0 marks an absent level: a blank code field must not be taken for it.
    if (count <= 5 || code == 0)
        return false;
    // A level not among m_codes is passed over without a report.
    if (std::find(m_codes.begin(), m_codes.end(), code) == m_codes.end())
        return true;
    // Point p takes its offset from field 2p+2 and its height from field 2p+3. Points after the
    // first stop at the first one whose height field was not read or whose offset field holds
    // kD66NoValue: with count 8, points 1 and 2 are taken from fields 4 to 7, and point 3 stops
    // since 8 <= 9.
    for (int point = 1; point <= kD66Points; ++point) {
        const auto offsetField = static_cast<std::size_t>(2 * point + 2);
        if (point > 1 && (count <= 2 * point + 3 || fields[offsetField] == kD66NoValue))
            break;
        m_elements.push_back({fields[2], point, code, fields[offsetField + 1], fields[offsetField]});
    }
    return true;
}

std::string d66Liste::AddBytes(std::string_view bytes, const std::string& file) {
    // Read as single bytes, the digits of a UTF-16 file would still make records of a kind.
    if (std::string problem = ForeignEncodingProblem(file, ByteMarks(bytes)); !problem.empty())
        return problem;
    // From the second file on, m_skipped is told to name the file of each line it lists.
    if (++m_files > 1)
        m_skipped.NameFiles(true);
    std::size_t start = 0;
    std::size_t number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number;
        // Columns are bytes: the line is read as it is, and converted only to be shown. A
        // first line of text is the file's title, no reading that went missing.
        const bool title = number == 1 && !IsRecordOfAnyKind(line);
        if (!AddLine(line) && !title)
            m_skipped.Add(number, Cp1252ToUtf8(std::string(line)), file);
        start = end + 1;
    }
    return {};
}

// error receives the problem even when it is empty, so an earlier message in it is cleared on
// success.
bool d66Liste::AddFile(const std::string& path, std::string* error) {
    std::string bytes;
    std::string problem = ReadInputFile(path, bytes);
    if (problem.empty())
        problem = AddBytes(bytes, path);
    if (error)
        *error = problem;
    return problem.empty();
}

void d66Liste::Prepare() {
    std::stable_sort(m_elements.begin(), m_elements.end(), [](const d66Element& a, const d66Element& b) {
        if (a.Station != b.Station)
            return a.Station < b.Station;
        if (a.Punkt != b.Punkt)
            return a.Punkt < b.Punkt;
        return a.Code > b.Code;
    });
    m_minStation = m_elements.empty() ? 0 : m_elements.front().Station;
    m_maxStation = m_elements.empty() ? 0 : m_elements.back().Station;

    // Slots are assigned in element order, so the points of the first station claim them first. An
    // element shares a slot with one of the same offset or the same point number; once six slots
    // are used, elements of a further position get none and are not counted. Each slot keeps its
    // count when the used slots are then sorted by offset.
    m_slots.fill(d66Slot{});
    m_used = 0;
    for (const d66Element& element : m_elements) {
        const int slot = SlotOf(element);
        if (slot >= 0) {
            ++m_slots[static_cast<std::size_t>(slot)].Anzahl;
        } else if (m_used < kD66Points) {
            m_slots[static_cast<std::size_t>(m_used++)] = {element.Lage, element.Punkt, 1};
        }
    }
    std::stable_sort(m_slots.begin(), m_slots.begin() + m_used,
                     [](const d66Slot& a, const d66Slot& b) { return a.Lage < b.Lage; });
}

// The first used slot with the same offset or the same point number wins; with no used slots every
// element gives -1.
int d66Liste::SlotOf(const d66Element& element) const {
    for (int s = 0; s < m_used; ++s) {
        const d66Slot& slot = m_slots[static_cast<std::size_t>(s)];
        if (slot.Lage == element.Lage || slot.Punkt == element.Punkt)
            return s;
    }
    return -1;
}

std::string d66Liste::PositionSchema() const {
    switch (m_used) {
    case 2:
        return "li ; re";
    case 3:
        return "li ; mi ; re";
    case 4:
        return "li ; mi1 ; mi2 ; re";
    case 5:
        return "li ; mi1 ; mi2 ; mi3 ; re";
    case 6:
        return "li ; mi1 ; mi2 ; mi3 ; mi4; re";
    default:
        return {};
    }
}

// The level index is the position of the first equal entry in m_codes, so a code listed twice
// counts only for its first level; elements without a slot are left out.
std::array<std::array<int, kD66Points>, kD66Levels> d66Liste::Statistics() const {
    std::array<std::array<int, kD66Points>, kD66Levels> counts{};
    for (const d66Element& element : m_elements) {
        const auto level = std::find(m_codes.begin(), m_codes.end(), element.Code);
        const int slot = SlotOf(element);
        if (level != m_codes.end() && slot >= 0)
            ++counts[static_cast<std::size_t>(level - m_codes.begin())][static_cast<std::size_t>(slot)];
    }
    return counts;
}

std::array<std::string, kD66Points> d66Liste::LageTexts() const {
    std::array<std::string, kD66Points> texts;
    for (int s = 0; s < m_used; ++s)
        texts[static_cast<std::size_t>(s)] = CKonvert::Int(m_slots[static_cast<std::size_t>(s)].Lage);
    return texts;
}

// When the file cannot be read the text is only the heading; the lines are UTF-8 as CDatei reads
// them, each followed by CR LF.
std::string LevellingFileInfo(const std::string& path) {
    CDatei file(path);
    std::string info = "Dateiinhalt:\r\n";
    if (!file.Read())
        return info;
    const auto& lines = file.Lines();
    for (std::size_t i = 0; i < lines.size() && i < 10; ++i) {
        info += lines[i];
        info += "\r\n";
    }
    return info;
}

} // namespace veltrona
