// The in-memory copy of one value list or regulation table that a value-list dialog edits:
// the member's description (fields, order, locks, in-use test, texts) and the operations
// on the copy. Nothing reaches the database before Store, which writes the whole list back
// in one batch.
#pragma once

#include "edit/edit_result.h"
#include "edit/value_list_usage.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrona {

class CDb;

struct SValueListField {
    int control;         // the edit field's resource number
    const char* column;  // the table column it edits
    bool number = false; // a limit or percentage: "%.1f", empty when not above 0
};

// One member of the family, told by its differences.
struct SValueListSpec {
    int dialog = 0;
    const char* caption = "";
    std::vector<SValueListField> fields;            // the first one is the entry's name
    std::vector<std::pair<const char*, bool>> sort; // column, descending
    std::vector<const char*> duplicateColumns;
    bool duplicatesAmongOwnOnly = false;  // delivered rows never count as duplicates
    bool lockDelivered = false;           // rows with eigene_Def false can not be edited
    std::vector<std::string> lockedTexts; // delivered entries known by their name
    bool showsUsage = false;              // information lines and the in-use lock while paging
    std::vector<int> lockedWhenInUse;     // controls of an entry in use (with "Löschen")
    bool immediateNew = false;            // "Neu" appends an entry at once
    bool leerForBlank = false;            // a stored name of one blank shows as "<leer>"
    bool leerOnNew = false;               // a new entry's name starts as "<leer>"
    bool newNeedsName = true;             // a typed new entry counts once its name is filled
    bool ownDefinition = false;           // new rows are the user's own (eigene_Def true)
    bool normalizeLZA = false;
    bool noneAtIdZero = false;  // the row with ID 0 means "none" to every record that points to it
    bool usageOnChange = false; // a used entry may not be changed either
    std::string emptyMessage;
    int emptyFocus = 0;
    UsageTest usage = nullptr;
};

class IValueListDraft {
public:
    virtual ~IValueListDraft() = default;
    virtual const SValueListSpec& Spec() const = 0;

    virtual void Load() = 0; // every row, in the member's order
    virtual int Count() const = 0;
    virtual int Id(int entry) const = 0;
    // The shown text of a field; texts of an entry in field order.
    virtual std::string Text(int entry, int field) const = 0;
    std::vector<std::string> Texts(int entry) const;
    // Delivered entries that the user can not change or delete.
    virtual bool Locked(int entry) const = 0;
    // Whether another entry has the same content (the member's duplicate columns).
    virtual bool IsDuplicate(int entry) const = 0;
    // Entries appended since Load.
    virtual bool AddedHere(int entry) const = 0;
    // The entry a dialog opens on: the first one that is not a locked blank row (the row
    // that stands for "none"); Count() when there is no other, so that a new entry starts.
    int FirstShownEntry() const;

    // Checks the typed texts of the fields: numbers readable, texts within their columns.
    // On failure field tells which field to focus.
    virtual EditResult Check(const std::vector<std::string>& texts, int& field) const = 0;
    // Puts the typed texts into an entry (after Check); position names are normalised and,
    // where the member says so, a used entry refuses the change.
    virtual EditResult SetTexts(int entry, const std::vector<std::string>& texts, int& field) = 0;
    // Appends an entry with the smallest unused ID and the texts of a new entry.
    virtual int AppendNew() = 0;
    virtual void Remove(int entry) = 0;
    SValueListUsage Usage(int entry) const;

    // What a new entry shows before anything is typed.
    std::vector<std::string> NewEntryTexts() const;
    // Whether texts typed at the new-entry position make an entry.
    bool NewEntryFilled(const std::vector<std::string>& texts) const;
    // The checks before every move: a name must be there, and no other entry may be equal.
    // On failure focusControl is the control to focus.
    EditResult Validate(int entry, int& focusControl) const;

    // Writes the list back in one batch: rows still listed are changed where different, rows
    // no longer listed are deleted, new entries are added with their IDs. On failure nothing
    // is written and the result says so.
    virtual EditResult Store() = 0;

protected:
    explicit IValueListDraft(CDb& db) : m_db(db) {}
    CDb& m_db;
};

const std::vector<SValueListSpec>& ValueListSpecs();
const SValueListSpec* FindValueListSpec(int dialog);
std::unique_ptr<IValueListDraft> MakeValueListDraft(CDb& db, int dialog);

} // namespace veltrona
