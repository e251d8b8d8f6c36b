// Menus 128 (selection view), 129 (evaluation view) and 130 (sheet view) as flat lists:
// a popup opens with its title and ends with End; items carry their command number.
#pragma once

#include "resources/resource_ids.h"

namespace veltrona::res {

// One step of a flat menu list. Nesting is expressed only by order: each Popup is closed by the
// next End that is not already taken by a deeper Popup. For example, "&Vorschriften" and
// "&Messgerät" both open and close inside "&Stammdaten".
struct MenuEntry {
    // Popup reads only text, Item reads id and may read text, and End and Separator read neither
    // field.
    enum Kind { Popup, End, Item, Separator };
    Kind kind;
    // Stays 0 for Popup, End and Separator. For an Item it holds a command number from
    // resource_ids.h.
    int id = 0;                 // Item
    // With nullptr the Item shows its command's own menu text. Set, it replaces that text for this
    // one entry only, as the second ID_AUSWERTUNG item in kMenuAuswahl shows.
    const char* text = nullptr; // Popup title; for an Item a text other than the command's own
};

using M = MenuEntry;

// Seven Popups and seven Ends: five top-level popups, with "&Vorschriften" and "&Messgerät" nested
// in "&Stammdaten". Adding a Popup without its End shifts every following item into it.
inline constexpr MenuEntry kMenuAuswahl[] = {
    {M::Popup, 0, "&Datei"},
    {M::Item, ID_SPEICHERN},
    {M::Separator},
    {M::Item, ID_EXPORT},
    {M::Item, ID_IMPORT},
    {M::Item, ID_NIVELLEMENT},
    {M::Separator},
    {M::Item, ID_FILE_PRINT},
    {M::Item, ID_FILE_PRINT_PREVIEW},
    {M::Item, ID_FILE_PRINT_SETUP},
    {M::Separator},
    {M::Item, ID_APP_EXIT},
    {M::End},
    // The buttons of the selection view have every other letter of it.
    {M::Popup, 0, "Bearbei&ten"},
    {M::Item, ID_EDIT_UNDO},
    {M::Item, ID_EDIT_REDO},
    {M::End},
    {M::Popup, 0, "&Ansicht"},
    {M::Item, ID_AUSWERTUNG},
    // The same command under a second title: both open the one evaluation.
    {M::Item, ID_AUSWERTUNG, "Auswertung der &Quer- und Längsneigung"},
    {M::Separator},
    {M::Item, ID_VIEW_TOOLBAR},
    {M::Item, ID_VIEW_STATUS_BAR},
    {M::End},
    {M::Popup, 0, "&Stammdaten"},
    {M::Item, ID_AUFTRAGGEBER},
    {M::Item, ID_AUFTRAGNEHMER},
    {M::Separator},
    {M::Popup, 0, "&Vorschriften"},
    {M::Item, ID_ZTVT},
    {M::Item, ID_ZTVA},
    {M::Item, ID_TPD},
    {M::End},
    {M::Item, ID_LZA},
    {M::Popup, 0, "&Messgerät"},
    {M::Item, ID_GERAETETYP},
    {M::Item, ID_GEGENPOL},
    {M::Item, ID_MESSMETHODE},
    {M::End},
    {M::Item, ID_QSNR},
    {M::Item, ID_ORT},
    {M::Separator},
    {M::Item, ID_STANDARDWERTE},
    {M::End},
    {M::Popup, 0, "&?"},
    {M::Item, ID_APP_ABOUT},
    {M::End},
};

// Seven top-level popups with no nesting. ID_SCHRITT_AUF and ID_FARBE_ACCEL appear in none of the
// three lists; they are reached only through their shortcut keys.
inline constexpr MenuEntry kMenuAuswertung[] = {
    {M::Popup, 0, "&Datei"},
    {M::Item, ID_SPEICHERN},
    {M::Item, ID_HAUPTMENUE},
    {M::Separator},
    {M::Item, ID_FILE_PRINT},
    {M::Item, ID_FILE_PRINT_PREVIEW},
    {M::Item, ID_FILE_PRINT_SETUP},
    {M::Separator},
    {M::Item, ID_OHNE_AUFGESTELLT_AN},
    {M::Item, ID_OHNE_GEPRUEFT_AG},
    {M::Separator},
    {M::Item, ID_EXCEL},
    {M::Item, ID_ZWISCHENABLAGE},
    {M::Separator},
    {M::Item, ID_APP_EXIT},
    {M::End},
    {M::Popup, 0, "Bearbei&ten"},
    {M::Item, ID_EDIT_UNDO},
    {M::Item, ID_EDIT_REDO},
    {M::End},
    {M::Popup, 0, "&Einfügen"},
    {M::Item, ID_BEMERKUNGEN},
    {M::Item, ID_ORT_DATUM},
    {M::End},
    {M::Popup, 0, "&Bereichsauswahl"},
    {M::Item, ID_GESAMTER_BEREICH},
    {M::Item, ID_ABR_BEREICH},
    {M::End},
    {M::Popup, 0, "E&xtras"},
    {M::Item, ID_AUSGLEICH},
    {M::Item, ID_ABZUG},
    {M::Item, ID_DICKENVERLAUF},
    {M::Separator},
    {M::Item, ID_FARBE},
    {M::End},
    {M::Popup, 0, "&Ansicht"},
    {M::Item, ID_VIEW_TOOLBAR},
    {M::Item, ID_VIEW_STATUS_BAR},
    {M::End},
    {M::Popup, 0, "&?"},
    {M::Item, ID_APP_ABOUT},
    {M::End},
};

// Five top-level popups. Here the edit menu is titled "&Bearbeiten" with mnemonic B, unlike
// "Bearbei&ten" in the other two lists.
inline constexpr MenuEntry kMenuAufmass[] = {
    {M::Popup, 0, "&Datei"},
    {M::Item, ID_SPEICHERN},
    {M::Item, ID_HAUPTMENUE},
    {M::Separator},
    {M::Item, ID_FILE_PRINT},
    {M::Item, ID_FILE_PRINT_PREVIEW},
    {M::Item, ID_FILE_PRINT_SETUP},
    {M::Separator},
    {M::Item, ID_OHNE_KOPF},
    {M::Item, ID_OHNE_AGAN},
    {M::Separator},
    {M::Item, ID_APP_EXIT},
    {M::End},
    {M::Popup, 0, "&Bearbeiten"},
    {M::Item, ID_EDIT_UNDO},
    {M::Item, ID_EDIT_REDO},
    {M::End},
    {M::Popup, 0, "&Vorgaben"},
    {M::Item, ID_VORGABE_STATION},
    {M::Item, ID_VORGABE_LZA},
    {M::End},
    {M::Popup, 0, "&Ansicht"},
    {M::Item, ID_VIEW_TOOLBAR},
    {M::Item, ID_VIEW_STATUS_BAR},
    {M::End},
    {M::Popup, 0, "&?"},
    {M::Item, ID_APP_ABOUT},
    {M::End},
};

} // namespace veltrona::res
