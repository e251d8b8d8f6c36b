#include "core/upgrade/updates.h"
#include "core/version_check.h"

#include <cstdio>

namespace veltrona {

namespace {

// A step runs for every file whose version is at most lastEntry: a file between two listed
// versions enters at the next listed step, and each step falls through to the next.
struct SchemaStep {
    int lastEntry;
    bool (CUpdate07::*run)();
};

struct DataStep {
    int lastEntry;
    const char* version;
    int day, month, year;
    bool (CUpdate07::*run)(); // nullptr: the version changed nothing in the stored data
};

// From this version on every data step stamps the Version row.
constexpr int kFirstStampedVersion = 17;

} // namespace

std::string UpdateStatusText(const char* version, int day, int month, int year) {
    char text[80];
    std::snprintf(text, sizeof text, "Update auf Version %s vom %02d.%02d.%d", version, day, month, year);
    return text;
}

bool CUpdate07::Run(int fromVersion, CVersion& version) {
    // Versions 28, 31 and 32 changed no columns; the constraints that 30 dropped do not exist
    // in our files (the engine keeps no foreign keys), so that step has nothing to do.
    static const SchemaStep kSchemaSteps[] = {
        {11, &CUpdate07::Schema11}, {12, &CUpdate07::Schema12}, {14, &CUpdate07::Schema14},
        {15, &CUpdate07::Schema15}, {17, &CUpdate07::Schema17}, {18, &CUpdate07::Schema18},
        {19, &CUpdate07::Schema19}, {20, &CUpdate07::Schema20}, {21, &CUpdate07::Schema21},
        {22, &CUpdate07::Schema22}, {23, &CUpdate07::Schema23}, {24, &CUpdate07::Schema24},
        {25, &CUpdate07::Schema25}, {26, &CUpdate07::Schema26}, {27, &CUpdate07::Schema27},
        {29, &CUpdate07::Schema29}, {33, &CUpdate07::Schema33}, {34, &CUpdate07::Schema34},
        {35, &CUpdate07::Schema35}, {36, &CUpdate07::Schema36}, {37, &CUpdate07::Schema37},
        {39, &CUpdate07::Schema39},
    };
    static const DataStep kDataSteps[] = {
        {11, "1.2", 11, 10, 1999, &CUpdate07::Data12},
        {12, "1.4", 23, 6, 2000, &CUpdate07::Data14},
        {14, "1.5", 14, 5, 2006, &CUpdate07::Data15},
        {16, "1.7", 25, 10, 2009, &CUpdate07::Data17},
        {17, "1.8", 15, 7, 2013, &CUpdate07::Data18},
        {18, "1.9", 15, 8, 2013, nullptr},
        {19, "2.0", 20, 8, 2013, &CUpdate07::Data20},
        {20, "2.1", 14, 10, 2013, &CUpdate07::Data21},
        {21, "2.2", 4, 11, 2013, &CUpdate07::Data22},
        {22, "2.3", 20, 11, 2013, &CUpdate07::Update23},
        {23, "2.4", 3, 2, 2014, nullptr},
        {24, "2.5", 31, 3, 2014, &CUpdate07::Data25},
        {25, "2.6", 22, 4, 2014, &CUpdate07::Data26},
        {26, "2.7", 22, 5, 2014, nullptr},
        {27, "2.8", 8, 10, 2014, nullptr},
        {28, "2.9", 9, 4, 2015, nullptr},
        {29, "3.0", 21, 6, 2016, nullptr},
        {30, "3.1", 15, 8, 2016, nullptr},
        {31, "3.2", 19, 1, 2017, &CUpdate07::Data32},
        {32, "3.3", 19, 4, 2017, &CUpdate07::Data33},
        {33, "3.4", 23, 8, 2017, nullptr},
        {34, "3.5", 5, 9, 2018, &CUpdate07::Data35},
        {35, "3.6", 5, 8, 2019, nullptr},
        {36, "3.7", 14, 2, 2020, nullptr},
        {37, "3.8", 20, 7, 2020, nullptr},
        {39, "4.0", 9, 9, 2020, &CUpdate07::Data40},
    };

    for (const SchemaStep& step : kSchemaSteps) {
        if (step.lastEntry >= fromVersion && !(this->*step.run)()) {
            m_failed = true;
            return false;
        }
    }
    for (const DataStep& step : kDataSteps) {
        if (step.lastEntry < fromVersion)
            continue;
        m_dialog.ShowStatus(UpdateStatusText(step.version, step.day, step.month, step.year));
        if (step.run && !(this->*step.run)()) {
            m_failed = true;
            return false;
        }
        if (SchemaVersionNumber(step.version) >= kFirstStampedVersion) {
            char datum[32];
            std::snprintf(datum, sizeof datum, "%04d-%02d-%02d 00:00:00", step.year, step.month, step.day);
            version.VersNr = step.version;
            version.Datum = datum;
        }
    }
    return true;
}

} // namespace veltrona
