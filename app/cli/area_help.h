// What a billing area changes in the output of evaluate and print, for their "--help".
#pragma once

namespace veltrona::cli {

inline constexpr const char* kAreaHelp =
    "Mit --area gilt die Auswertung für den Abrechnungsbereich: seine Zeilen, Summen,\n"
    "Mittelwerte und Anzahlen, Bereich, Länge, Zahl der Messpunkte und die Abzüge der\n"
    "Einzelwerte. Der Ausgleich (Zeile F, die Abrechnungsdicken) und was auf ihm beruht\n"
    "(Abrechnungs-Einheitspreise, Abzug aus dem Mittelwert) bleibt der der ganzen\n"
    "Bauleistung, wie ihn die Auswertung im Programm zeigt. --rebuild-compensation\n"
    "berechnet ihn aus den Mittelwerten des Bereichs neu, wie es das Bestätigen der\n"
    "Ausgleichsberechnung auf diesem Bereich täte; gespeichert wird nichts.\n";

} // namespace veltrona::cli
