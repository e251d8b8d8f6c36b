// The steps that bring an old database to the current schema, one class per family of
// program versions; each class adds its steps to the ones before, and CUpdate07 runs the
// whole chain from a file's version on.
#pragma once

#include "core/records.h"
#include "core/upgrade/db_update.h"

#include <array>
#include <cstdint>
#include <string>

namespace veltrona {

// Versions 1.2 and 1.4: stations of billing areas, own-definition flag of TPD rows.
class CUpdate01 : public CDbUpdate {
public:
    using CDbUpdate::CDbUpdate;

protected:
    bool Schema11();
    bool Schema12();
    bool Data12();
    bool Data14();
};

// Version 1.5: measuring methods and places.
class CUpdate02 : public CUpdate01 {
public:
    using CUpdate01::CUpdate01;

protected:
    bool Schema14();
    bool Data15();
};

// Versions 1.7 to 2.1: ZTV Asphalt 07, texture depth, sheet check and calibration date,
// partial-work texts stored with the sheet.
class CUpdate03 : public CUpdate02 {
public:
    using CUpdate02::CUpdate02;

protected:
    bool Schema15();
    bool Schema17();
    bool Schema18();
    bool Schema19();
    bool Schema20();
    bool Data17();
    bool Data18();
    bool Data20();
    bool Data21();

    // Finds the delivered ZTVT row with these values or adds it with the smallest unused ID.
    std::int16_t FindOrAddZTVT(const std::string& vorschrift, float edAts, float adAts);
};

// Versions 2.2 to 2.6: five layer columns per sheet, base course TS2, seeded ZTV Asphalt 13.
class CUpdate04 : public CUpdate03 {
public:
    using CUpdate03::CUpdate03;

    // The measurement types of the first three layer columns of a sheet from which of its
    // partial-work texts are filled: a column measures from the surface down to its layer,
    // through the layers above only where the sheet measures those too.
    static std::array<std::uint8_t, 3> LayerTypes(const std::array<std::string, 3>& texts);
    // Clears the bits of layers above that the sheet does not measure.
    static void ClearUnmeasuredBits(std::array<std::uint8_t, 3>& types);

protected:
    bool Schema21();
    bool Schema22();
    bool Schema23();
    bool Schema24();
    bool Schema25();
    bool Data22();
    bool Data25();
    bool Data26();
};

// Versions 2.7 to 3.5: Single layer values, position arrangement, special evaluations, lot
// size, ZTV LW 16 and ZTV BEA.
class CUpdate05 : public CUpdate04 {
public:
    using CUpdate04::CUpdate04;

protected:
    bool Schema26();
    bool Schema27();
    bool Schema29();
    bool Schema33();
    bool Schema34();
    bool Data32();
    bool Data33();
    bool Data35();
};

// Versions 3.6 to 4.0: levelling heights, longer client texts, device data, counter-poles
// per layer column.
class CUpdate06 : public CUpdate05 {
public:
    using CUpdate05::CUpdate05;

protected:
    bool Schema35();
    bool Schema36();
    bool Schema37();
    bool Schema39();
    bool Data40();
};

// Version 2.3 (sheets of one layer merged into sheets of all layers) and the chain itself.
class CUpdate07 : public CUpdate06 {
public:
    using CUpdate06::CUpdate06;

    // Runs the schema steps and then the data steps that a file of this version needs (10
    // to 39) and stamps the version row with each data step from 1.7 on. Engine errors
    // that no step catches leave as CEngineError. False when a step failed.
    bool Run(int fromVersion, CVersion& version);

protected:
    bool Update23();

private:
    void MergeWork(std::int64_t workId);
};

// The status line of a data step: "Update auf Version 2.2 vom 04.11.2013".
std::string UpdateStatusText(const char* version, int day, int month, int year);

} // namespace veltrona
