// The numbers by which commands, menus, dialogs, controls and strings are addressed; widgets
// carry them as objectName "cmd<number>", "dlg<number>" and "c<number>".
#pragma once

namespace veltrona::res {

// --- menus, tool bar, accelerators, document template ---------------------------------------
inline constexpr int IDR_MAINFRAME = 128;  // menu of the selection view, tool bar, accelerators
// The menu numbers 128, 129 and 130 follow the order of kMenuAuswahl, kMenuAuswertung and
// kMenuAufmass in menus.h.
inline constexpr int IDR_AUSWERTUNG = 129; // menu of the evaluation view
inline constexpr int IDR_AUFMASS = 130;    // menu of the sheet view

// --- commands -----------------------------------------------------------------------------
inline constexpr int ID_HAUPTMENUE = 32771;
// The program's own commands lie between 32771 and 32840, with gaps such as 32774 and 32778 to
// 32782. A new command may take a free number but must not take one already listed, since widgets
// are found by "cmd<number>".
inline constexpr int ID_AUFTRAGNEHMER = 32772;
inline constexpr int ID_SPEICHERN = 32773;
// Has the same prompt as ID_FARBE (32802) but a different number, so the key and the menu item
// stay two commands.
inline constexpr int ID_FARBE_ACCEL = 32775;
// The step up, bound to "Alt++" in kCommandTexts; ID_LZA carries the matching "Alt+-".
inline constexpr int ID_SCHRITT_AUF = 32776;
inline constexpr int ID_LZA = 32777; // also the evaluation view's step down (Alt and "-")
inline constexpr int ID_ZTVT = 32783;
inline constexpr int ID_GESAMTER_BEREICH = 32784;
inline constexpr int ID_TPD = 32785;
inline constexpr int ID_ABR_BEREICH = 32786;
inline constexpr int ID_GERAETETYP = 32787;
inline constexpr int ID_GEGENPOL = 32789;
inline constexpr int ID_OHNE_KOPF = 32790;
inline constexpr int ID_ZTVA = 32791;
inline constexpr int ID_VORGABE_STATION = 32792;
inline constexpr int ID_AUFTRAGGEBER = 32793;
inline constexpr int ID_VORGABE_LZA = 32794;
inline constexpr int ID_STANDARDWERTE = 32795;
inline constexpr int ID_QSNR = 32797;
inline constexpr int ID_AUSGLEICH = 32798;
inline constexpr int ID_ORT_DATUM = 32799;
inline constexpr int ID_ABZUG = 32800;
inline constexpr int ID_BEMERKUNGEN = 32801;
inline constexpr int ID_FARBE = 32802;
inline constexpr int ID_EXPORT = 32803;
inline constexpr int ID_IMPORT = 32804;
inline constexpr int ID_OHNE_AGAN = 32805;
inline constexpr int ID_MESSMETHODE = 32806;
inline constexpr int ID_OHNE_AUFGESTELLT_AN = 32807;
inline constexpr int ID_OHNE_GEPRUEFT_AG = 32808;
inline constexpr int ID_ORT = 32809;
inline constexpr int ID_EXCEL = 32811;
inline constexpr int ID_AUSWERTUNG = 32814;
inline constexpr int ID_NIVELLEMENT = 32821;
inline constexpr int ID_ZWISCHENABLAGE = 32823;
inline constexpr int ID_DICKENVERLAUF = 32840; // the thickness chart window
// From here on the numbers lie in the 57xxx and 59xxx ranges, apart from the 327xx block above.
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// --- dialogs --------------------------------------------------------------------------------
inline constexpr int IDD_ABOUTBOX = 100;
// The dialogs are grouped by use, not sorted: 157 is listed after 158 and 159.
inline constexpr int IDD_BM_VORHANDEN = 158;  // name conflict on import
inline constexpr int IDD_BM_UMBENENNEN = 159; // new name for the imported project
inline constexpr int IDD_FILE_INFO = 157;     // information pane below the import file dialog
inline constexpr int IDD_AUSWAHL = 186;       // the selection view's form

// --- controls -------------------------------------------------------------------------------
inline constexpr int IDOK = 1;
// The controls from 1000 to 1019 belong to the selection form, with a NEU, BEARBEITEN and LOESCHEN
// button for each of BM, BL and AB.
inline constexpr int IDC_LIST_AB = 1000;
inline constexpr int IDC_LIST_BM = 1001;
inline constexpr int IDC_BM_NEU = 1005;
inline constexpr int IDC_BM_BEARBEITEN = 1006;
inline constexpr int IDC_BL_NEU = 1007;
inline constexpr int IDC_BL_BEARBEITEN = 1008;
inline constexpr int IDC_AB_NEU = 1009;
inline constexpr int IDC_AB_BEARBEITEN = 1010;
inline constexpr int IDC_AUSWERTUNG = 1011;
inline constexpr int IDC_BM_LOESCHEN = 1012;
inline constexpr int IDC_BL_LOESCHEN = 1013;
inline constexpr int IDC_AB_LOESCHEN = 1014;
inline constexpr int IDC_COMBO_BL = 1016;
inline constexpr int IDC_BL_INFO = 1017;
inline constexpr int IDC_BM_INFO = 1018;
inline constexpr int IDC_ALLE_DRUCKEN = 1019;
inline constexpr int IDC_DATEI_INFO = 1092;
// Has the same value, 1092, as IDC_DATEI_INFO, so both give the objectName "c1092" and the number
// alone does not tell them apart.
inline constexpr int IDC_IMPORT_UMBENENNEN = 1092;
inline constexpr int IDC_BM_ERSETZEN = 1093;
inline constexpr int IDC_IMPORT_ABBRECHEN = 1094;
inline constexpr int IDC_INFO_TEXT = 1209;
inline constexpr int IDC_NAME_VORHANDEN = 1210;
inline constexpr int IDC_NAME_IMPORT = 1211;
// Has the same value, 1211, as IDC_NAME_IMPORT, so both map to "c1211".
inline constexpr int IDC_VERSION = 1211;
inline constexpr int IDC_VERSIONSDATUM = 1212;
inline constexpr int IDC_GROUP_AB = 1229;
inline constexpr int IDC_GROUP_BL = 1230;
inline constexpr int IDC_GROUP_BM = 1231;
inline constexpr int IDC_MAIL = 1232;
inline constexpr int IDC_WEB = 1233;

// --- strings --------------------------------------------------------------------------------
inline constexpr int ID_INDICATOR_CAPS = 59137;
// Follows ID_INDICATOR_CAPS (59137). Both are string numbers, not commands, and no kCommandTexts
// entry uses them.
inline constexpr int ID_INDICATOR_NUM = 59138;

} // namespace veltrona::res
