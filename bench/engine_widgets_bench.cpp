// What the drawn controls cost headless at 960x640: a scrolling table of a thousand rows, each with
// a text and a switch (rows rendered as they come into view, cut to the table), and typing into a
// text field.
#include <benchmark/benchmark.h>

#include "engine_support.h"
#include "platform/widgets/switch.h"
#include "platform/widgets/table_view.h"
#include "platform/widgets/text_field.h"

using namespace platform;
using namespace platform::widgets;
using benchsupport::makeRuntime;

namespace {

std::shared_ptr<TableView> makeTable(Runtime& rt, int rows) {
    TableViewOptions o;
    o.width = 300, o.height = 280;
    o.onRowRender = [&rt](const TableRowEvent& e) {
        TextOptions t;
        t.text = "Setting " + std::to_string(e.index);
        t.color = {0, 0, 0, 1};
        auto label = rt.display().newText(e.row.get(), t);
        label->setAnchor(0, 0.5f);
        label->setPosition(10, e.height / 2);
        SwitchOptions s;
        s.on = e.index % 2 == 0;
        Switch::create(rt, e.row.get(), s)->setPosition(e.width - 40, e.height / 2);
    };
    auto table = TableView::create(rt, nullptr, o);
    table->setPosition(240, 160);
    for (int i = 0; i < rows; ++i) {
        TableRowOptions r;
        r.lineColor = Color{0.8f, 0.8f, 0.8f, 1};
        table->insertRow(r);
    }
    return table;
}

// Every frame scrolls by a few units, so rows keep arriving and leaving and every frame is drawn.
void BM_TableScrollFrame(benchmark::State& state) {
    auto rt = makeRuntime();
    auto table = makeTable(*rt, 1000);
    rt->step();
    float y = 0;
    for (auto _ : state) {
        y += 7;
        if (y > table->maxScroll()) y = 0;
        table->scrollToY(y);
        rt->step();
    }
    state.counters["rendered"] = static_cast<double>(table->renderedRows().size());
}
BENCHMARK(BM_TableScrollFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The engine's share: flattening the table (its visible rows cut to its rectangle) into batches.
void BM_TableBuildDrawList(benchmark::State& state) {
    auto rt = makeRuntime();
    auto table = makeTable(*rt, 1000);
    table->scrollToY(13);
    rt->step();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        rt->display().buildDrawList(*table, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(BM_TableBuildDrawList)->Unit(benchmark::kMicrosecond);

// A character typed into a focused field and the frame that shows it.
void BM_TypeIntoField(benchmark::State& state) {
    auto rt = makeRuntime();
    TextFieldOptions o;
    o.width = 300;
    auto field = TextField::create(*rt, nullptr, o);
    field->setPosition(240, 160);
    field->focus();
    rt->step();
    int n = 0;
    for (auto _ : state) {
        if (++n % 40 == 0) field->setText("");
        rt->input().text("w");
        rt->step();
    }
}
BENCHMARK(BM_TypeIntoField)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The caret moved one character in a 200-character field wider than it shows (the prefix measured,
// the text scrolled), and the frame that shows it.
void BM_MoveCaretInLongField(benchmark::State& state) {
    auto rt = makeRuntime();
    TextFieldOptions o;
    o.width = 300;
    o.text = std::string(200, 'w');
    auto field = TextField::create(*rt, nullptr, o);
    field->setPosition(240, 160);
    field->focus();
    rt->step();
    int n = 0;
    for (auto _ : state) {
        const char* key = ++n % 400 < 200 ? "left" : "right";
        rt->input().key(key, "down");
        rt->input().key(key, "up");
        rt->step();
    }
}
BENCHMARK(BM_MoveCaretInLongField)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
