// CAuswertung: range statistics, billing areas and station look-ups.
#include "core/db.h"
#include "core/work_flags.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"

#include <algorithm>
#include <cmath>

namespace veltrona {

namespace {

bool IsSameMark(std::string_view station) {
    return station == "\"";
}

// Object lines have no station; a same-station mark after them refers to the last point.
bool HasOwnStation(const CAuswertungszeile& line) {
    return !line.Objekt && !IsSameMark(line.Station);
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

} // namespace

std::string CAuswertung::StationOfLine(int n) const {
    if (n < 0 || n >= Count())
        return {};
    if (IsDescending(m_Bauleistung)) {
        for (int i = n; i < Count(); ++i)
            if (HasOwnStation(m_Zeilen[i]))
                return m_Zeilen[i].Station.Str();
    } else {
        for (int i = n; i >= 0; --i)
            if (HasOwnStation(m_Zeilen[i]))
                return m_Zeilen[i].Station.Str();
    }
    return {};
}

int CAuswertung::LineIndexWithStation(int n) const {
    for (int i = std::min(n, Count() - 1); i >= 0; --i)
        if (HasOwnStation(m_Zeilen[i]))
            return i;
    return n;
}

void CAuswertung::SelectRange(int first, int last) {
    m_First = first;
    m_Last = last;
    ComputeRangeStatistics();
    ComputeRangeTexts();
}

void CAuswertung::ComputeRangeStatistics() {
    for (AuswSpalte column : kAll<AuswSpalte>) {
        m_Grid[GridRow::B][column].clear();
        m_Grid[GridRow::C][column].clear();
        m_Anzahl[column] = 0;
    }
    m_AnzahlMesspunkte = 0;
    m_MinIndex = m_MaxIndex = std::max(m_First, 0);
    // An empty evaluation, or a range that is empty or lies outside the lines (a billing
    // area whose "von" line comes after its "bis" line), has no figures.
    if (Count() == 0 || m_First < 0 || m_Last >= Count() || m_First > m_Last)
        return;

    // 1. Smallest and largest station.
    auto stationOf = [this](int n) {
        std::string text = StationOfLine(n);
        CKonvert::NormalizeStationText(text);
        return CKonvert::ParseNumber(text);
    };
    double smallest = stationOf(m_First);
    double largest = stationOf(m_Last);
    m_MinIndex = m_First;
    m_MaxIndex = m_Last;
    for (int i = m_First; i <= m_Last; ++i) {
        const double station = stationOf(i);
        if (station < smallest) {
            smallest = station;
            m_MinIndex = i;
        }
        if (station > largest) {
            largest = station;
            m_MaxIndex = i;
        }
    }

    // 2. Sums and means, accumulated in double from the stored float values.
    for (AuswSpalte column : kAll<AuswSpalte>) {
        if (column == AuswSpalte::BS2 || m_Grid[GridRow::D][column].empty())
            continue;
        double sum = 0;
        int count = 0;
        for (int i = m_First; i <= m_Last; ++i) {
            const CAuswertungszeile& line = m_Zeilen[i];
            if (!line.HatText(column))
                continue;
            sum += line.Wert[column];
            ++count;
        }
        m_Anzahl[column] = count;
        if (count == 0)
            continue;
        m_Grid[GridRow::B][column] = CKonvert::Fixed(sum, 2);
        double mean = sum / count;
        std::string text = CKonvert::Fixed(mean, 2);
        // A mean whose binary value lies just below a half rounds up.
        const double difference = mean - CKonvert::ParseNumber(text);
        if (difference > 0.004999 && difference < 0.005) {
            mean += 0.0001;
            text = CKonvert::Fixed(mean, 2);
        }
        m_Grid[GridRow::C][column] = std::move(text);
    }

    // 5. Measuring points in the range.
    for (int i = m_First; i <= m_Last; ++i)
        if (!m_Zeilen[i].Objekt)
            ++m_AnzahlMesspunkte;
}

void CAuswertung::ComputeRangeTexts() {
    m_Bereich.clear();
    m_Laenge.clear();
    if (m_Notation == kProfileNumber || Count() == 0)
        return;
    // 3. Range text from the billing area's stations, or the construction work's.
    const float from = m_AbrBer_ID >= 0 ? m_AbrBereich.Station_Anfang : m_Bauleistung.Station_Anfang;
    const float to = m_AbrBer_ID >= 0 ? m_AbrBereich.Station_Ende : m_Bauleistung.Station_Ende;
    std::string fromText = WithoutBlanks(CKonvert::StationText(from, m_Notation));
    std::string toText = WithoutBlanks(CKonvert::StationText(to, m_Notation));
    m_Bereich = fromText + " - " + toText;
    // 4. Length in metres: the distance, also where the stationing descends.
    CKonvert::NormalizeStationText(fromText);
    CKonvert::NormalizeStationText(toText);
    const double metres =
        std::fabs(CKonvert::ParseNumber(toText) - CKonvert::ParseNumber(fromText)) * 1000 + 0.5;
    m_Laenge = CKonvert::Int(CKonvert::TruncToInt(metres));
}

void CAuswertung::SelectBillingArea(const CAbrBereich& area) {
    const std::string von = CKonvert::Int(CKonvert::TruncToInt(area.LfdNr_von));
    const std::string bis = CKonvert::Int(CKonvert::TruncToInt(area.LfdNr_bis));
    int first = 0;
    int last = Count() - 1;
    for (int i = 0; i < Count(); ++i) {
        if (m_Zeilen[i].Nummer == von)
            first = i;
        if (m_Zeilen[i].Nummer == bis)
            last = i;
    }
    m_AbrBereich = area;
    m_AbrBer_ID = area.AbrBer_ID;
    SelectRange(first, last);
}

bool CAuswertung::SelectBillingArea(CDb& db, int abrBerId) {
    CAbrBereich area;
    if (abrBerId < 0 || !db.Get(abrBerId, area) || area.Bauleistung_ID != m_Bauleistung.Bauleistung_ID) {
        m_AbrBereich = CAbrBereich{};
        m_AbrBer_ID = -1;
        SelectRange(0, Count() - 1);
        return abrBerId < 0;
    }
    SelectBillingArea(area);
    return true;
}

} // namespace veltrona
