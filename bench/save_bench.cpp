// The named save of a long, full level: a 9600-px editor level with 10,000
// ground tiles and 2,000 placed objects, written by the save dialog's accept
// button (settings, ground, records, the document and one atomic write).
#include <benchmark/benchmark.h>

#include "bench/editor_world.h"
#include "game/restart_edition.h"
#include "storage/save_dialog.h"

namespace {

using namespace pelko;
using pelko::bench::Editor;

void BM_NamedSave(benchmark::State& st) {
  Editor e(2000);
  pk::World& w = *e.world;
  for (auto _ : st) {
    st.PauseTiming();
    w.create<window_alert>(w.camera.x, w.camera.y);
    auto* accept = w.first<button_notification_aceptar>();
    accept->nombre = "bench";
    st.ResumeTiming();
    accept->user(button_notification_aceptar::write_save);
    st.PauseTiming();
    w.step();  // the dialog goes at the end of the frame
    st.ResumeTiming();
  }
  st.counters["records"] = double(w.count(restart_edition::desc()));
}
BENCHMARK(BM_NamedSave)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
