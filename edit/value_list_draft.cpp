/*
 * Builds and edits an in-memory copy of one value list, while the shared helpers of
 * IValueListDraft work only through its virtual accessors. CValueListDraft<R> holds the rows of
 * record type R, sorted as the spec says, plus the IDs appended since Load. A dialog calls Load
 * first, then pages with Text, Locked and Validate, puts typed texts in with SetTexts (which runs
 * Check itself), and appends or drops entries with AppendNew and Remove. Only Store touches the
 * database: it matches the keys stored now against the copy, all in one batch. MakeValueListDraft
 * picks R from the dialog number, and the draft keeps a reference to its spec, so the spec has to
 * outlive it.
 */
#include "edit/value_list_draft.h"

#include "core/db.h"
#include "edit/edit_batch.h"
#include "edit/value_list_rules.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace veltrona {

std::vector<std::string> IValueListDraft::Texts(int entry) const {
    std::vector<std::string> texts;
    for (size_t field = 0; field < Spec().fields.size(); ++field)
        texts.push_back(Text(entry, static_cast<int>(field)));
    return texts;
}

// Only leading rows are skipped: a locked row that is empty, all blanks or kLeer. Example: [locked
// "<leer>", "A"] gives 1. A row like that after a shown one is kept, and if every row is one,
// Count() comes back.
int IValueListDraft::FirstShownEntry() const {
    const auto lockedBlank = [this](int entry) {
        const std::string name = Text(entry, 0);
        return Locked(entry) && (name.find_first_not_of(' ') == std::string::npos || name == kLeer);
    };
    int entry = 0;
    while (entry < Count() && lockedBlank(entry))
        ++entry;
    return entry;
}

// An empty result when the member has no usage test or the entry is out of range; otherwise the
// test gets the entry's ID.
SValueListUsage IValueListDraft::Usage(int entry) const {
    if (!Spec().usage || entry < 0 || entry >= Count())
        return {};
    return Spec().usage(m_db, Id(entry));
}

// Number fields stay empty as well; only the name field can start as kLeer.
std::vector<std::string> IValueListDraft::NewEntryTexts() const {
    std::vector<std::string> texts(Spec().fields.size());
    if (Spec().leerOnNew)
        texts.front() = kLeer;
    return texts;
}

// With newNeedsName only the name counts. Otherwise any filled field does, so at ZTVT a typed
// limit alone makes an entry.
bool IValueListDraft::NewEntryFilled(const std::vector<std::string>& texts) const {
    if (Spec().newNeedsName)
        return !texts.empty() && !texts.front().empty();
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !text.empty(); });
}

// Out-of-range entries pass, such as the new-entry position at Count(), and focusControl is left
// untouched for them. focusControl is set before each check, so a failure names emptyFocus for a
// missing name and the first field's control for a duplicate.
EditResult IValueListDraft::Validate(int entry, int& focusControl) const {
    if (entry < 0 || entry >= Count())
        return EditResult::Success();
    focusControl = Spec().emptyFocus;
    if (Text(entry, 0).empty())
        return EditResult::Failure(EditResult::Code::Refused, Spec().emptyMessage);
    focusControl = Spec().fields.front().control;
    if (IsDuplicate(entry))
        return EditResult::Failure(EditResult::Code::Refused,
                                   "Dieser Eintrag ist bereits in der Datenbank vorhanden!\n");
    return EditResult::Success();
}

namespace {

constexpr const char* kStoreFailed =
    "Die Änderungen konnten nicht gespeichert werden.\nDie Tabelle ist unverändert geblieben.\n";

// What the user can do about it first, then the database's own reason.
std::string FailureText(const std::string& reason) {
    // The database's reason follows after an empty line, and only when there is one.
    return reason.empty() ? std::string(kStoreFailed) : kStoreFailed + ("\n" + reason);
}

// R needs kTable, ColumnValue and SetColumnValue, KeyColumnOf<R> and operator==. m_entries is the
// working copy in display order, and m_added holds the IDs handed out by AppendNew until the next
// Load.
template <class R> class CValueListDraft final : public IValueListDraft {
public:
    CValueListDraft(CDb& db, const SValueListSpec& spec) : IValueListDraft(db), m_spec(spec) {}

    const SValueListSpec& Spec() const override { return m_spec; }

    void Load() override {
        m_entries = m_db.All<R>();
        m_added.clear();
        // Blank names become kLeer before sorting, so they sort as that text.
        if (m_spec.leerForBlank)
            for (R& entry : m_entries)
                if (AsText(ColumnValue(entry, NameColumn())) == " ")
                    SetColumnValue(entry, NameColumn(), Value{std::string(kLeer)});
        // Sort keys are tried in turn and descending flips the order. Example: eigene_Def 0
        // against -1, descending, gives Compare 1, so the delivered row comes first. Entries equal
        // on every key keep their database order, because the sort is stable.
        std::stable_sort(m_entries.begin(), m_entries.end(), [this](const R& a, const R& b) {
            for (const auto& [column, descending] : m_spec.sort) {
                const int order = Compare(ColumnValue(a, column), ColumnValue(b, column));
                if (order != 0)
                    return descending ? order > 0 : order < 0;
            }
            return false;
        });
    }

    int Count() const override { return static_cast<int>(m_entries.size()); }
    int Id(int entry) const override { return IdOf(m_entries.at(entry)); }

    std::string Text(int entry, int field) const override {
        const SValueListField& f = m_spec.fields.at(field);
        const Value value = ColumnValue(m_entries.at(entry), f.column);
        // Number fields go through RegulationNumberText, so 12.34 shows as "12.3" and 0 shows as
        // empty.
        return f.number ? RegulationNumberText(static_cast<float>(AsReal(value))) : AsText(value);
    }

    // Any one reason locks. The ID-0 row is spared only when AppendNew created it, because the
    // smallest free ID can be 0. The name is compared as it is held in the copy, so a blank name
    // is kLeer here.
    bool Locked(int entry) const override {
        const R& record = m_entries.at(entry);
        if (m_spec.lockDelivered && !IsOwn(record))
            return true;
        if (m_spec.noneAtIdZero && IdOf(record) == 0 && !AddedHere(entry))
            return true;
        const std::string name = AsText(ColumnValue(record, NameColumn()));
        return std::find(m_spec.lockedTexts.begin(), m_spec.lockedTexts.end(), name) !=
               m_spec.lockedTexts.end();
    }

    // With duplicatesAmongOwnOnly, delivered rows are neither checked nor compared against. An
    // entry is a duplicate when all duplicate columns match SameValue for some other entry.
    bool IsDuplicate(int entry) const override {
        const R& record = m_entries.at(entry);
        if (m_spec.duplicatesAmongOwnOnly && !IsOwn(record))
            return false;
        for (int other = 0; other < Count(); ++other) {
            if (other == entry || (m_spec.duplicatesAmongOwnOnly && !IsOwn(m_entries[other])))
                continue;
            const bool same = std::all_of(
                m_spec.duplicateColumns.begin(), m_spec.duplicateColumns.end(), [&](const char* column) {
                    return SameValue(ColumnValue(record, column), ColumnValue(m_entries[other], column));
                });
            if (same)
                return true;
        }
        return false;
    }

    bool AddedHere(int entry) const override { return m_added.count(Id(entry)) > 0; }

    // Stops at the first bad field and leaves field at its index. Columns with an unknown size (0)
    // have no length limit. Texts beyond texts.size() go unchecked.
    EditResult Check(const std::vector<std::string>& texts, int& field) const override {
        for (size_t i = 0; i < m_spec.fields.size() && i < texts.size(); ++i) {
            field = static_cast<int>(i);
            const SValueListField& f = m_spec.fields[i];
            if (f.number) {
                float value = 0;
                std::string message;
                if (!ParseRegulationNumber(texts[i], value, message))
                    return EditResult::Failure(EditResult::Code::Refused, message);
            } else if (auto message = TooLongMessage(Normalized(i, texts[i]), ColumnSize(f.column));
                       !message.empty()) {
                return EditResult::Failure(EditResult::Code::Refused, message);
            }
        }
        return EditResult::Success();
    }

    EditResult SetTexts(int entry, const std::vector<std::string>& texts, int& field) override {
        if (EditResult checked = Check(texts, field); !checked.Ok())
            return checked;
        // Changes go into a copy and are written back only at the end, so a refused change leaves
        // the entry untouched.
        R changed = m_entries.at(entry);
        for (size_t i = 0; i < m_spec.fields.size() && i < texts.size(); ++i) {
            const SValueListField& f = m_spec.fields[i];
            if (f.number) {
                float value = 0;
                std::string message;
                ParseRegulationNumber(texts[i], value, message);
                // A value shown rounded and not retyped keeps its stored digits.
                if (texts[i] != Text(entry, static_cast<int>(i)))
                    SetColumnValue(changed, f.column, Value{static_cast<double>(value)});
            } else {
                SetColumnValue(changed, f.column, Value{Normalized(i, texts[i])});
            }
        }
        // Only entries loaded from the database that really differ are tested against their uses.
        if (m_spec.usageOnChange && !AddedHere(entry) && !(changed == m_entries[entry])) {
            if (const SValueListUsage usage = Usage(entry); usage.InUse()) {
                field = 0;
                return EditResult::Failure(EditResult::Code::Refused, ChangeRefusal(usage.refusal));
            }
        }
        m_entries[entry] = std::move(changed);
        return EditResult::Success();
    }

    // The ID is the smallest not held by the current copy, so IDs of rows removed in this session
    // can come back. Number fields keep R's default values. The entry is appended at the end and
    // not sorted in, and its index is returned.
    int AppendNew() override {
        std::vector<int> ids;
        for (const R& record : m_entries)
            ids.push_back(IdOf(record));
        R record;
        const int id = SmallestUnusedId(ids);
        SetColumnValue(record, KeyColumnOf<R>(), Value{std::int64_t{id}});
        if (m_spec.ownDefinition)
            SetColumnValue(record, "eigene_Def", Value{std::int64_t{-1}});
        const std::vector<std::string> texts = NewEntryTexts();
        for (size_t i = 0; i < m_spec.fields.size(); ++i)
            if (!m_spec.fields[i].number)
                SetColumnValue(record, m_spec.fields[i].column, Value{texts[i]});
        m_entries.push_back(record);
        m_added.insert(id);
        return Count() - 1;
    }

    // No bounds check. The stored row goes only at Store.
    void Remove(int entry) override { m_entries.erase(m_entries.begin() + entry); }

    // The keys are read from the table now, not at Load. Once ok is false, the && stops every
    // further write, and the false return makes the batch fail.
    EditResult Store() override {
        EditResult result = InOneBatch(m_db, m_spec.caption, [&] {
            std::vector<int> storedIds;
            {
                // The scope closes the row set before any delete, change or add.
                CRowSet set(m_db.Database(), SchemaTable(R::kTable));
                for (; !set.IsEOF(); set.MoveNext())
                    storedIds.push_back(static_cast<int>(AsInteger(set.Field(KeyColumnOf<R>()))));
            }
            std::set<int> matched;
            bool ok = true;
            for (int id : storedIds) {
                const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                             [&](const R& record) { return IdOf(record) == id; });
                if (it == m_entries.end()) {
                    ok = ok && m_db.Delete<R>({Value{std::int64_t{id}}});
                    continue;
                }
                matched.insert(id);
                R stored = *it;
                // A blank entry is shown as "<leer>" and stored as one blank again.
                if (m_spec.leerForBlank && AsText(ColumnValue(stored, NameColumn())) == kLeer)
                    SetColumnValue(stored, NameColumn(), Value{std::string(" ")});
                ok = ok && m_db.Change(stored);
            }
            // Entries whose ID did not match a stored key are new and are added with their own
            // IDs.
            for (R record : m_entries)
                if (ok && matched.count(IdOf(record)) == 0)
                    ok = m_db.Add(record);
            return ok;
        });
        // Every failure is reported as an engine error with the user-facing text.
        if (!result.Ok())
            result = EditResult::Failure(EditResult::Code::EngineError, FailureText(result.message));
        return result;
    }

private:
    // fields must not be empty, because front() is taken.
    const char* NameColumn() const { return m_spec.fields.front().column; }
    static int IdOf(const R& record) {
        return static_cast<int>(AsInteger(ColumnValue(record, KeyColumnOf<R>())));
    }
    // Any nonzero value counts as own, including the -1 written by AppendNew.
    static bool IsOwn(const R& record) { return AsInteger(ColumnValue(record, "eigene_Def")) != 0; }
    static int ColumnSize(const char* column) {
        const ColumnDef* def = SchemaTable(R::kTable).Column(column);
        return def ? def->size : 0;
    }
    std::string Normalized(size_t field, const std::string& text) const {
        return m_spec.normalizeLZA && field == 0 ? NormalizeLZA(text) : text;
    }
    // If either value is text, both are compared as list text. Numbers that are neither less nor
    // greater, such as NaN, count as equal.
    static int Compare(const Value& a, const Value& b) {
        if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
            return CompareListText(AsText(a), AsText(b));
        const double x = AsReal(a), y = AsReal(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    const SValueListSpec& m_spec;
    std::vector<R> m_entries;
    std::set<int> m_added;
};

template <class R> std::unique_ptr<IValueListDraft> Make(CDb& db, const SValueListSpec& spec) {
    return std::make_unique<CValueListDraft<R>>(db, spec);
}

} // namespace

// nullptr when no spec has this dialog number or the switch lacks it; the switch and the specs
// have to list the same numbers.
std::unique_ptr<IValueListDraft> MakeValueListDraft(CDb& db, int dialog) {
    const SValueListSpec* spec = FindValueListSpec(dialog);
    if (!spec)
        return nullptr;
    switch (dialog) {
    case 133:
        return Make<CAG>(db, *spec);
    case 189:
        return Make<CAN>(db, *spec);
    case 190:
        return Make<CGegenpol>(db, *spec);
    case 191:
        return Make<CGeraetetyp>(db, *spec);
    case 192:
        return Make<CLZA>(db, *spec);
    case 202:
        return Make<CMessmethode>(db, *spec);
    case 203:
        return Make<COrt>(db, *spec);
    case 197:
        return Make<CQSNr>(db, *spec);
    case 193:
        return Make<CTPD>(db, *spec);
    case 194:
        return Make<CZTVT>(db, *spec);
    case 195:
        return Make<CZTVA>(db, *spec);
    default:
        return nullptr;
    }
}

// Linear search, and the first match wins. The pointer refers into the static vector and stays
// valid.
const SValueListSpec* FindValueListSpec(int dialog) {
    for (const SValueListSpec& spec : ValueListSpecs())
        if (spec.dialog == dialog)
            return &spec;
    return nullptr;
}

} // namespace veltrona
