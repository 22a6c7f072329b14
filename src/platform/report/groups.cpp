#include "platform/report/groups.h"

#include <QHash>
#include <vector>

#include "platform/report/layout.h"

namespace veltrano::report {
namespace {

// The master record's values into the band's field items.
void fill(Band& band, const Pipeline& master, int record) {
    for (Item& it : band.items) {
        if (it.field.isEmpty()) continue;
        it.text = master.value(record, it.field);
        it.field.clear();
    }
}

QString prefix(const QString& name) {
    return name + u'.';
}

QString startMark(const QString& group) {
    return group + QStringLiteral(".start");
}

QString endMark(const QString& group) {
    return group + QStringLiteral(".end");
}

}  // namespace

void removeGroups(Report& report, const QString& name) {
    std::deque<SubReport>& s = report.subReports();
    for (auto it = s.begin(); it != s.end();)
        it = it->name.startsWith(prefix(name)) ? s.erase(it) : it + 1;
}

void addGroups(Report& report, const QString& name, const QString& after, Groups& groups) {
    removeGroups(report, name);
    Pipeline& master = *groups.master;
    master.open();
    QHash<QString, std::vector<int>> byKey;
    if (groups.detail) {
        Pipeline& d = *groups.detail;
        d.open();
        for (int r = d.firstRecord(); r < d.firstRecord() + d.recordCount(); ++r)
            byKey[d.value(r, groups.detailKey)].push_back(r);
    }

    std::vector<SubReport> made;
    const int first = master.firstRecord();
    for (int rec = first; rec < first + master.recordCount(); ++rec) {
        const QString value = master.value(rec, groups.groupField);
        if (rec > first && value == master.value(rec - 1, groups.groupField)) continue;
        const QString groupName = prefix(name) + QString::number(made.size() + 1);
        SubReport g(groupName);
        g.newPage = false;
        g.title = groups.header;
        g.summary = groups.footer;
        g.footer = groups.pageFooter;
        fill(g.title, master, rec);
        fill(g.summary, master, rec);
        // Marks of where the group begins and ends on the pages.
        g.title.label(startMark(groupName), 0, 0, 0, 0);
        g.summary.label(endMark(groupName), 0, g.summary.height, 0, 0);
        if (groups.detail) {
            g.detail = groups.lines;
            std::vector<int> own;
            for (int r = rec; r < first + master.recordCount(); ++r) {
                if (master.value(r, groups.groupField) != value) break;
                const std::vector<int>& found = byKey.value(master.value(r, groups.masterKey));
                own.insert(own.end(), found.begin(), found.end());
            }
            std::shared_ptr<Pipeline> detail = groups.detail;
            g.pipeline = std::make_shared<Pipeline>(Pipeline::jit(
                0, static_cast<int>(own.size()), [detail, own](int r, const QString& field) {
                    return r >= 0 && r < static_cast<int>(own.size())
                               ? detail->value(own[static_cast<size_t>(r)], field)
                               : QString();
                }));
        }
        if (groups.onGroup) groups.onGroup(rec, g);
        made.push_back(std::move(g));
    }

    std::deque<SubReport>& s = report.subReports();
    auto at = s.end();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->name == after) at = it + 1;
    const auto offset = at - s.begin();
    s.insert(at, made.begin(), made.end());

    if (!groups.keepTogether) return;
    // A group that breaks over a page starts on the next one; the layout is
    // laid again after each move, as it moves what follows.
    const ApproximateMetrics metrics;
    for (size_t i = 0; i < made.size(); ++i) {
        SubReport& g = s[static_cast<size_t>(offset) + i];
        const Document doc = layout(report, metrics);
        const auto start = doc.find(startMark(g.name));
        const auto end = doc.find(endMark(g.name));
        if (start.empty() || end.empty() || start.front().first == end.back().first) continue;
        g.newPage = true;
        const Document moved = layout(report, metrics);
        const auto s2 = moved.find(startMark(g.name));
        const auto e2 = moved.find(endMark(g.name));
        // Taller than a page: it breaks wherever it starts, so it stays.
        if (!s2.empty() && !e2.empty() && s2.front().first != e2.back().first) g.newPage = false;
    }
}

}  // namespace veltrano::report
