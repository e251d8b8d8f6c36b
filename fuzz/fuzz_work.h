// The construction work that the import targets read a file into, described by the first
// kWorkHeaderSize bytes of an input so that the fuzzer varies the work as well as the file:
//   byte 0  bits 0-2 binder, base and second base course present; bits 3-4 the position
//           scheme (one of four the target names); bit 5 descending stationing; bit 6 a
//           sheet already on the first tenth of the work; bit 7 a billing area
//   byte 1  start of the work in 100 m steps
//   byte 2  length of the work in 10 m steps
//   byte 3  bits 0-1 how many objects (up to two); bits 2-3 whether each takes measurements;
//           bits 4-7 the last running number of the billing area (over the work's first half)
//   bytes 4-7 of each object its start after the work's start and its length, 10 m steps
#pragma once

#include "core/db.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace veltrona::fuzz {

inline constexpr std::size_t kWorkHeaderSize = 8;
using PositionSchemes = std::array<const char*, 4>;

// Adds the project, work, objects, earlier sheet and billing area the header describes and
// returns the work's ID. Runs inside the input's batch, so all of it is rolled back.
inline int WorkFromHeader(CDb& db, std::string_view header, const PositionSchemes& schemes) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(header[i]); };
    CLZA scheme;
    scheme.LZA = schemes[(byte(0) >> 3) & 3];
    const int lzaId = db.FindOrAddListRow(scheme);
    CBaumassnahme project;
    project.Name = "Fuzz";
    if (lzaId < 0 || !db.Add(project))
        std::abort();
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "Fuzz";
    work.LZA_ID = static_cast<std::int16_t>(lzaId);
    work.Station_Anfang = byte(1) * 0.1f;
    work.Station_Ende = work.Station_Anfang + byte(2) * 0.01f;
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = (byte(0) & 1) ? 1 : 0;
    work.Tragschicht_ID = (byte(0) & 2) ? 1 : 0;
    work.Tragschicht2_ID = (byte(0) & 4) ? 1 : 0;
    work.Flags = (byte(0) & 0x20) ? 16 : 0; // descending stationing
    if (!db.Add(work))
        std::abort();

    CArrayObj objects;
    for (int i = 0; i < (byte(3) & 3) && i < 2; ++i) {
        CBLObjekt object;
        object.Name = i == 0 ? "Brücke" : "Durchlass";
        object.Station_Anfang = work.Station_Anfang + byte(4 + 2 * i) * 0.01f;
        object.Station_Ende = object.Station_Anfang + byte(5 + 2 * i) * 0.01f;
        object.Messwerte_erfassen = (byte(3) & (4 << i)) != 0;
        objects.push_back(object);
    }
    if (!objects.empty() && !db.StoreObjects(work.Bauleistung_ID, objects))
        std::abort();

    if (byte(0) & 0x40) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = 1;
        sheet.Station_Anfang = work.Station_Anfang;
        sheet.Station_Ende = work.Station_Anfang + byte(2) * 0.001f;
        if (!db.Add(sheet))
            std::abort();
    }
    if (byte(0) & 0x80) {
        CAbrBereich area;
        area.Bauleistung_ID = work.Bauleistung_ID;
        area.LfdNr_von = 1;
        area.LfdNr_bis = static_cast<float>(byte(3) >> 4);
        area.Station_Anfang = work.Station_Anfang;
        area.Station_Ende = work.Station_Anfang + byte(2) * 0.005f;
        if (!db.Add(area))
            std::abort();
    }
    return work.Bauleistung_ID;
}

} // namespace veltrona::fuzz
