/*
 * Evaluates a project archive into JSON without touching any user database. A scratch folder gets
 * a fresh delivered database, the archive is imported there with batch answers, and every imported
 * construction work is evaluated. CAuswertungJsonWriter streams the result: its constructor opens
 * the top object, AddWork appends one work, and Finish closes it. Its calls must come in that
 * order. Each work's head is built as a json value, but its line arrays are written item by item,
 * so only one line's json exists at a time.
 */
#include "exchange/auswertung_json.h"

#include "core/db.h"
#include "core/delivered_database.h"
#include "core/engine/engine_error.h"
#include "core/system_reason.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "exchange/archive_import.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <system_error>

namespace veltrona {
namespace {

using nlohmann::json;

std::string Dump(const json& value) {
    // Compact output, with invalid UTF-8 replaced instead of throwing.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Stored thicknesses are single precision; readers get the shortest decimal
// that reads back as the same float (3.2, not 3.2000000476837158).
double Number(float value) {
    // to_chars gives the shortest text that reads back as the same float, which from_chars then
    // reads as a double. For example 3.2f gives "3.2" and the double 3.2. If parsing fails, result
    // keeps the plainly widened value.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

template <class Range> json Array(const Range& values) {
    json array = json::array();
    for (const auto& value : values) {
        // Only float elements are rounded this way; other element types are pushed as they are.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
            array.push_back(Number(value));
        else
            array.push_back(value);
    }
    return array;
}

// Amounts in currency units, exact to the cent as they were computed.
json CentsArray(const AbzugArray<std::int64_t>& cents) {
    json array = json::array();
    for (const std::int64_t value : cents)
        array.push_back(static_cast<double>(value) / 100);
    return array;
}

json Flags(const EnumFlags<AuswSpalte>& flags) {
    json array = json::array();
    // One entry per column in kAll order, so the indexes line up with "texts" and "counts".
    for (AuswSpalte column : kAll<AuswSpalte>)
        array.push_back(flags[column]);
    return array;
}

json LineJson(const CAuswertung& a, const CAuswertungszeile& line) {
    json texts = json::array();
    for (AuswSpalte column : kAll<AuswSpalte>)
        texts.push_back(a.Text(line, column));
    return json{
        {"number", line.Nummer.Str()},
        {"station", line.Station.Str()},
        {"position", line.LZA.Str()},
        {"object", line.Objekt},
        {"object_name", line.ObjektName.Str()},
        {"remark", line.Bemerkung.Str()},
        {"texts", texts},
        {"under", Flags(line.UnterGrenze)},
        {"missing", Flags(line.Fehlt)},
        {"zero", Flags(line.Null)},
        {"absent", Flags(line.NichtVorhanden)},
        {"heights", json::array({line.Hoehe(0), line.Hoehe(1), line.Hoehe(2), line.Hoehe(3), line.Hoehe(4)})},
        {"axis", line.LageZurAchse()},
    };
}

json BillingJson(const CAbrechnungszeile& line) {
    return json{
        {"number", line.Nummer},
        {"station", line.Station},
        {"values", Array(line.Wert)},
        {"before", Array(line.WertVorher)},
        {"amounts", CentsArray(line.BetragCent)},
        {"flags", Array(line.Abzug)},
        {"compensated", Array(line.Ausgeglichen)},
        {"areas", Array(line.Teilflaeche)},
        {"transfers", Array(line.Ausgleich)},
    };
}

json CompensationJson(const CAusgleich& ausgleich) {
    json layers = json::array();
    for (const SAusgleichSchicht& layer : ausgleich.m_Schicht)
        layers.push_back(json{
            {"present", layer.vorhanden},
            {"compensated", layer.ausgeglichen},
            {"target", layer.soll},
            {"mean", layer.ist},
            {"under", layer.minder},
            {"over", layer.mehr},
            {"billing", layer.abr},
        });
    json notes = json::array();
    // Bounded by both the stored count and the array size, so a count above kMaxBemerkungen cannot
    // read past the notes.
    for (int i = 0; i < ausgleich.m_AnzBemerkungen && i < CAusgleich::kMaxBemerkungen; ++i)
        notes.push_back(ausgleich.m_Bemerkung[static_cast<std::size_t>(i)]);
    return json{{"factor", ausgleich.m_Faktor}, {"layers", layers}, {"notes", notes}};
}

json GridJson(const CAuswertung& a) {
    json grid = json::object();
    for (GridRow row : kAll<GridRow>)
        grid[std::string(1, static_cast<char>('A' + Index(row)))] = Array(a.Grid(row));
    return grid;
}

// The members of head, then each streamed array, then the closing brace. head is never
// empty, so every array follows a comma.
void OpenObject(std::ostream& out, const json& head) {
    std::string text = Dump(head);
    // Dump of an object ends in "}". Removing it leaves the object open for the streamed arrays
    // that follow.
    text.pop_back();
    out << text;
}

template <class Items, class ToJson>
void StreamArray(std::ostream& out, const char* key, const Items& items, std::size_t first, std::size_t end,
                 ToJson toJson) {
    // Each array starts with a comma, relying on the head written by OpenObject having at least
    // one member.
    out << ",\"" << key << "\":[";
    for (std::size_t i = first; i < end; ++i) {
        if (i > first)
            out << ',';
        out << Dump(toJson(items[i]));
    }
    out << ']';
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class CScratchFolder {
public:
    CScratchFolder() {
        // Uses the error_code overloads, so a missing temporary folder is reported through Problem
        // instead of throwing.
        std::error_code error;
        m_base = std::filesystem::temp_directory_path(error);
        if (error) {
            m_error = error.value();
            return;
        }
        std::random_device random;
        // create_directory returns false without an error when the name already exists, so another
        // random name is tried. A real error keeps its code for Problem.
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            std::filesystem::path candidate = m_base / ("veltrona-eval-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error))
                m_path = candidate;
            else if (error)
                m_error = error.value();
        }
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    // Removes the folder and the database inside it; errors are ignored so the destructor cannot
    // throw.
    ~CScratchFolder() {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    bool Exists() const { return !m_path.empty(); }
    std::string File(const char* name) const { return (m_path / name).string(); }
    // Why no folder could be made, with the place where it was tried.
    std::string Problem() const {
        // If no error code was recorded, for example when all 100 names existed, EIO stands in as
        // the reason.
        return " in " + m_base.string() + ": " + SystemReason(m_error != 0 ? m_error : EIO) + ".";
    }

private:
    std::filesystem::path m_base;
    std::filesystem::path m_path;
    int m_error = 0;
};

// Batch answers: no rename (a clash cancels, and a fresh database has none) and no
// position correction, whatever the prompt would answer.
class CDefaultAnswers : public CDefaultArchiveQuestions {
public:
    using CDefaultArchiveQuestions::CDefaultArchiveQuestions;
    // Always No, so the evaluation never changes a work's scheme, whatever the archive holds.
    MsgAnswer AskPositionCorrection(IPrompt&, const std::string&) override { return MsgAnswer::No; }
};

} // namespace

CAuswertungJsonWriter::CAuswertungJsonWriter(std::ostream& out) : m_out(out) {
    // Opens the top object and the works array; AddWork and Finish complete it.
    m_out << "{\"format\":\"veltrona-evaluation/1\",\"works\":[";
}

void CAuswertungJsonWriter::AddWork(const CAuswertung& a, const CAbzug& abzug) {
    // Works after the first are preceded by a comma.
    if (!m_firstWork)
        m_out << ',';
    m_firstWork = false;

    json counts = json::array();
    for (AuswSpalte column : kAll<AuswSpalte>)
        counts.push_back(a.ValueCount(column));
    OpenObject(m_out, json{
                          {"name", a.Bauleistung().Name},
                          {"regulation", a.Vorschrift()},
                          {"range", a.Bereich()},
                          {"length", a.Laenge()},
                          {"points", a.AnzahlMesspunkte()},
                          {"place", a.Ort()},
                          {"date", a.Datum()},
                          {"structure", a.Schichtaufbau()},
                          {"grid", GridJson(a)},
                          {"counts", counts},
                          {"compensation", CompensationJson(a.Ausgleich())},
                      });
    const std::size_t first = a.Count() > 0 ? static_cast<std::size_t>(std::max(a.First(), 0)) : 0;
    const std::size_t end = a.Count() > 0 ? static_cast<std::size_t>(std::min(a.Last() + 1, a.Count())) : 0;
    // std::max keeps end from lying below first, giving an empty array.
    StreamArray(m_out, "lines", a.Zeilen(), first, std::max(first, end),
                [&a](const CAuswertungszeile& line) { return LineJson(a, line); });

    // The deduction is a nested object, opened the same way as the work's head.
    m_out << ",\"deduction\":";
    OpenObject(m_out, json{
                          {"aep", Array(abzug.m_AEP)},
                          {"ep", Array(abzug.m_EP)},
                          {"single", Array(abzug.m_Einzel)},
                          {"mean", Array(abzug.m_Mittel)},
                          {"max", Array(abzug.m_Max)},
                          {"total", abzug.m_Gesamt},
                      });
    StreamArray(m_out, "lines", abzug.m_Zeilen, 0, abzug.m_Zeilen.size(), BillingJson);
    StreamArray(m_out, "compensation_lines", abzug.m_AusgleichZeilen, 0, abzug.m_AusgleichZeilen.size(),
                BillingJson);
    // Closes the deduction object and then the work object.
    m_out << "}}";
}

bool CAuswertungJsonWriter::Finish() {
    // Closes the works array and the top object. The stream state tells the caller whether any
    // write failed.
    m_out << "]}\n";
    m_out.flush();
    return static_cast<bool>(m_out);
}

bool EvaluateArchive(const std::string& archivePath, std::ostream& out, IPrompt& prompt) {
    // Wraps the stream in an opener that always returns it.
    return EvaluateArchive(
        archivePath, [&out]() { return &out; }, prompt);
}

bool EvaluateArchive(const std::string& archivePath, const std::function<std::ostream*()>& openOutput,
                     IPrompt& prompt) {
    CScratchFolder folder;
    if (!folder.Exists()) {
        prompt.ShowMessage("Kein temporäres Verzeichnis für die Datenbank" + folder.Problem(),
                           MsgIcon::Error);
        return false;
    }
    const std::string dbPath = folder.File("Veltrona.mdb");
    try {
        // A database that cannot be created is reported through the prompt.
        CreateDeliveredDatabase(dbPath, CDb::DefaultPassword());
    } catch (const CEngineError& error) {
        prompt.ShowMessage(RecordErrorText(error), MsgIcon::Error);
        return false;
    }
    // Declared after the folder: the connection closes before the folder is removed.
    CDb db(prompt);
    if (!db.Open(dbPath, true))
        return false;
    // The answers return archivePath as the chosen file and cancel on any name clash.
    CDefaultAnswers questions(archivePath);
    const CArchiveImportResult imported = ImportArchiveFile(db, archivePath, questions);
    bool ok = imported.status == ArchiveImportStatus::Imported;
    // The output is opened only after a successful import, so a refused archive never opens it. An
    // opener returning null counts as failure.
    std::ostream* out = ok ? openOutput() : nullptr;
    ok = ok && out;
    if (ok) {
        // A fresh database hands out work IDs in the order of the archive.
        const std::vector<CBauleistung> works = db.Select<CBauleistung>(
            "Baumassnahme_ID", Value{std::int64_t{imported.projectId}}, "Bauleistung_ID", false);
        CAuswertungJsonWriter writer(*out);
        for (const CBauleistung& work : works) {
            CAuswertung auswertung;
            CAbzug abzug;
            // Stops at the first work that cannot be evaluated. The JSON is still closed below,
            // but the result is false.
            if (EvaluateWork(db, work.Bauleistung_ID, SRangeChoice{}, auswertung, &abzug) !=
                EvaluateStatus::Ok) {
                ok = false;
                break;
            }
            writer.AddWork(auswertung, abzug);
        }
        // Finish runs even after a failed work, so the output is always a closed document.
        ok = writer.Finish() && ok;
    }
    // Closed explicitly so the database is released before the folder's destructor removes it.
    db.Close();
    return ok;
}

} // namespace veltrona
