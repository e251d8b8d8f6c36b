/*
 * Helpers for the report tests: one offscreen QGuiApplication per process, PDF text split into
 * pages at form feeds, plain and ordered substring searches, lookups in a log of drawn texts, and
 * a guard that swaps the global decimal separator for one scope.
 */
#include "tests/reports/report_test_support.h"

#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <cstdlib>

namespace veltrona::test {

void EnsureGuiApp() {
    if (QGuiApplication::instance())
        return;
    // Must be set before the application is constructed, because the platform is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: destroying it after Qt's own globals would crash.
    new QGuiApplication(argc, argv);
}

std::vector<std::string> PdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const std::string all = QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Each page ends with a form feed, so "A\fB\f" gives {"A", "B"}; text after the last feed is
    // not returned.
    for (std::size_t feed = all.find('\f'); feed != std::string::npos; feed = all.find('\f', start)) {
        pages.push_back(all.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Each search starts just past the previous match, so matches cannot overlap: "ab" with {"ab",
// "b"} fails, and an empty list gives true.
bool InOrder(const std::string& haystack, const std::vector<std::string>& needles) {
    std::size_t at = 0;
    for (const auto& needle : needles) {
        at = haystack.find(needle, at);
        if (at == std::string::npos)
            return false;
        at += needle.size();
    }
    return true;
}

const SDrawnText* Find(const CTextLog& log, const std::string& text) {
    auto it = std::find_if(log.begin(), log.end(), [&](const SDrawnText& t) { return t.text == text; });
    return it == log.end() ? nullptr : &*it;
}

bool Logged(const CTextLog& log, const std::string& text) {
    return Find(log, text) != nullptr;
}

// The old separator is read before the new one is set, so the destructor restores the value the
// test started with.
CSeparatorGuard::CSeparatorGuard(const std::string& separator) : m_previous(CFormatText::DecimalSeparator()) {
    CFormatText::SetDecimalSeparator(separator);
}

CSeparatorGuard::~CSeparatorGuard() {
    CFormatText::SetDecimalSeparator(m_previous);
}

} // namespace veltrona::test
