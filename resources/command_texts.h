// The texts of every command: menu text (with the shown key after a tab), the key that
// really triggers it, and the string-table entry "status text\ntool tip".
#pragma once

#include "resources/resource_ids.h"

#include <span>

namespace veltrona::res {

// One command's texts, keyed by its number from resource_ids.h; kCommandTexts holds one such
// record per command, while undo and redo live in kUndoText and kRedoText, and FindCommandText
// finds a record by id. The key shown in menuText and the key in shortcut are separate fields:
// ID_FARBE shows "Alt+Shift+F" after its tab but has an empty shortcut, and ID_FARBE_ACCEL, with
// no menu text, carries that key instead.
struct CommandText {
    // The command number, the same value the menu lists and kToolBar carry. All 43 entries of
    // kCommandTexts have distinct ids, so FindCommandText's first match is the only one.
    int id;
    // "&" marks the mnemonic letter and a tab separates the key shown at the right, e.g.
    // "S&peichern\tStrg+S". The shown key is written in German ("Strg"), so it is never derived
    // from shortcut and the two must be changed together.
    const char* menuText; // empty for commands reached only by a key
    // Empty for most commands. Where both are set, as with ID_SPEICHERN ("Strg+S" shown, "Ctrl+S"
    // here), only this field holds the key in portable form.
    const char* shortcut; // QKeySequence portable text; empty: none
    // Everything before the newline is the status text and everything after it is the tool tip.
    // Blanks are kept as written: "Speichert alle Daten. \nSpeichern" has a trailing blank in its
    // status text.
    const char* prompt;   // "status text\ntool tip"
    // Set for toggles such as ID_VIEW_TOOLBAR and for the range choices ID_GESAMTER_BEREICH and
    // ID_ABR_BEREICH. It only says the item can carry a check mark; the record holds no state.
    bool checkable;
};

// Alt and the characters "+" and "-" are written as key names so they do not read as
// the separator of a key combination.
inline constexpr CommandText kCommandTexts[] = {
    {ID_SPEICHERN, "S&peichern\tStrg+S", "Ctrl+S", "Speichert alle Daten. \nSpeichern", false},
    {ID_EXPORT, "Baumaßnahme e&xportieren...", "",
     "Exportiert die ausgewählte Baumaßnahme in eine Datei\nBaumaßnahme exportieren", false},
    {ID_IMPORT, "Baumaßnahme &importieren...", "",
     "Importiert eine Baumaßnahme aus einer Exportdatei\nBaumaßnahme importieren", false},
    {ID_NIVELLEMENT, "Nivellement im&portieren", "",
     "Importiert eine Nivellement-Datei in die ausgewählte Bauleistung\nNivellement importieren", false},
    {ID_FILE_PRINT, "&Drucken...\tStrg+P", "Ctrl+P", "Druckt das aktive Dokument\nDrucken", false},
    {ID_FILE_PRINT_PREVIEW, "Sei&tenansicht", "", "Zeigt ganze Seiten an\nSeitenansicht", false},
    {ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "", "Ändert die Druckeroptionen\nDruckereinrichtung",
     false},
    {ID_APP_EXIT, "&Beenden", "",
     "Beendet die Anwendung; fragt, ob Änderungen gespeichert werden sollen\nBeenden", false},
    {ID_AUSWERTUNG, "Auswertung der Dickenmessung", "", "Auswertung anzeigen\nAuswertung anzeigen", true},
    {ID_VIEW_TOOLBAR, "&Symbolleiste", "", "Blendet die Symbolleiste ein oder aus\nSymbolleiste ein/aus",
     true},
    {ID_VIEW_STATUS_BAR, "S&tatusleiste", "", "Blendet die Statusleiste ein oder aus\nStatusleiste ein/aus",
     true},
    {ID_HAUPTMENUE, "&Hauptmenü", "", "Zurück zur Auswahl der Baumaßnahmen\nHauptmenü", false},
    {ID_AUFTRAGGEBER, "Auftrag&geber...", "", "Bearbeitet die Liste der Auftraggeber\nAuftraggeber", false},
    {ID_AUFTRAGNEHMER, "Auftrag&nehmer...", "", "Bearbeitet die Liste der Auftragnehmer\nAuftragnehmer",
     false},
    {ID_ZTVT, "ZTV&T...", "", "Bearbeitet die Vorschriften nach ZTV T\nZTV T", false},
    {ID_ZTVA, "ZTV &Asphalt, LW, BEA", "", "Bearbeitet die Vorschriften ZTV Asphalt, LW und BEA\nZTV Asphalt",
     false},
    {ID_TPD, "&TPD...", "", "Bearbeitet die Vorschriften nach TP D\nTP D", false},
    {ID_LZA, "&Lage zur Achse...", "Alt+-", "Bearbeitet die Schemata \"Lage zur Achse\"\nLage zur Achse",
     false},
    {ID_GERAETETYP, "&Gerätetyp...", "", "Bearbeitet die Liste der Gerätetypen\nGerätetyp", false},
    {ID_GEGENPOL, "Gegen&pol...", "", "Bearbeitet die Liste der Gegenpole\nGegenpol", false},
    {ID_MESSMETHODE, "&Messmethode...", "", "Bearbeitet die Liste der Messmethoden\nMessmethode", false},
    {ID_QSNR, "&QS-Nr...", "", "Bearbeitet die Qualitätssicherungs-Nummern\nQS-Nr", false},
    {ID_ORT, "&Ortsbezeichnung Aufmaßblatt", "", "Bearbeitet die Ortsbezeichnungen der Aufmaßblätter\nOrt",
     false},
    {ID_STANDARDWERTE, "&Standardwerte vorgeben...", "", "Legt die Standardwerte fest\nStandardwerte", false},
    {ID_APP_ABOUT, "Inf&o über Veltrona...", "",
     "Zeigt Programminformationen, Versionsnummer und Copyright an\nInfo", false},
    {ID_BEMERKUNGEN, "Bemerkungen", "", "Fügt Bemerkungen in die Auswertung ein\nBemerkungen", false},
    {ID_ORT_DATUM, "Ort, Datum", "", "Fügt Ort und Datum des Ausdrucks ein\nOrt, Datum", false},
    {ID_GESAMTER_BEREICH, "Gesamter Bereich", "", "Wertet alle Messungen aus\nGesamter Bereich", true},
    {ID_ABR_BEREICH, "Auswahl eines Abrechnungsbereichs...", "",
     "Wertet einen Abrechnungsbereich aus\nAbrechnungsbereich", true},
    {ID_AUSGLEICH, "Mehr-, Minderdicken Ausgleichsberechnung", "",
     "Berechnet den Ausgleich von Mehr- und Minderdicken\nAusgleichsberechnung", false},
    {ID_ABZUG, "Abzugsberechnung", "", "Berechnet die Abzüge für Minderdicken\nAbzugsberechnung", false},
    {ID_DICKENVERLAUF, "Dickenverlauf", "",
     "Zeigt die Schichtdicken entlang der Stationierung als Diagramm\nDickenverlauf", false},
    {ID_OHNE_AUFGESTELLT_AN, "Ausdruck ohne Aufgestellt AN", "",
     "Druckt ohne das Feld \"Aufgestellt AN\"\nOhne Aufgestellt AN", true},
    {ID_OHNE_GEPRUEFT_AG, "Ausdruck ohne Geprüft AG", "",
     "Druckt ohne das Feld \"Geprüft AG\"\nOhne Geprüft AG", true},
    {ID_FARBE, "Problemwerte farblich markieren\tAlt+Shift+F", "",
     "Markiert Problemwerte farblich\nProblemwerte markieren", true},
    {ID_FARBE_ACCEL, "", "Alt+Shift+F", "Markiert Problemwerte farblich\nProblemwerte markieren", false},
    {ID_SCHRITT_AUF, "", "Alt++", "Einen Schritt nach oben\nSchritt nach oben", false},
    {ID_EXCEL, "Textdatei für MS-Excel erstellen", "",
     "Schreibt die Auswertung als Textdatei für eine Tabellenkalkulation\nTextdatei erstellen", false},
    {ID_ZWISCHENABLAGE, "Daten in die Zwischenablage kopieren", "",
     "Kopiert die Auswertung in die Zwischenablage\nIn die Zwischenablage", false},
    {ID_OHNE_KOPF, "Ausdruck ohne Kopf", "", "Druckt das Aufmaßblatt ohne Kopf\nOhne Kopf", true},
    {ID_OHNE_AGAN, "Ausdruck ohne AG/AN", "",
     "Druckt das Aufmaßblatt ohne Auftraggeber und Auftragnehmer\nOhne AG/AN", true},
    {ID_VORGABE_STATION, "Vorgabe \"Station\"", "",
     "Gibt die Station der nächsten Zeile vor\nVorgabe Station", true},
    {ID_VORGABE_LZA, "Vorgabe \"Lage zur Achse\"", "",
     "Gibt die Lage zur Achse der nächsten Zeile vor\nVorgabe Lage zur Achse", true},
};

// Undo and redo of the edit menu: the menu text is the prefix of the step's name
// ("&Rückgängig: Zellen löschen"); redo also answers to Ctrl+Shift+Z.
inline constexpr CommandText kUndoText{ID_EDIT_UNDO, "&Rückgängig", "Ctrl+Z",
                                       "Macht die letzte Änderung rückgängig\nRückgängig", false};
// Like kUndoText, this record is outside kCommandTexts, so FindCommandText gives nullptr for
// ID_EDIT_UNDO and ID_EDIT_REDO, and their texts must be read from these two constants. Only
// "Ctrl+Y" is stored here; the second key Ctrl+Shift+Z is not part of this record.
inline constexpr CommandText kRedoText{
    ID_EDIT_REDO, "&Wiederherstellen", "Ctrl+Y",
    "Stellt die zuletzt rückgängig gemachte Änderung wieder her\nWiederherstellen", false};

// Gives a pointer into the constant table, so it stays valid for the program's whole run. It gives
// nullptr for any id not in kCommandTexts, which includes 0 (the separator in kToolBar),
// ID_EDIT_UNDO and ID_EDIT_REDO.
inline const CommandText* FindCommandText(int id) {
    // A linear search over at most 43 entries. Because the ids are distinct, the order of the
    // table does not change the result.
    for (const CommandText& command : kCommandTexts)
        if (command.id == id)
            return &command;
    // Callers must test for nullptr before reading any field.
    return nullptr;
}

// Tool bar 128; 0 is a separator.
inline constexpr int kToolBar[] = {ID_SPEICHERN,
                                   ID_FILE_PRINT_PREVIEW,
                                   ID_ZWISCHENABLAGE,
                                   0,
                                   ID_AUFTRAGGEBER,
                                   ID_AUFTRAGNEHMER,
                                   0,
                                   ID_AUSWERTUNG,
                                   0,
                                   ID_ABZUG,
                                   ID_AUSGLEICH,
                                   ID_DICKENVERLAUF,
                                   0,
                                   ID_APP_ABOUT};

} // namespace veltrona::res
