// The named save of a long, full level: a 9600-px editor level with 10,000
// ground tiles and 2,000 placed objects, written by the save dialog's accept
// button. The time is the game thread's part (settings, ground, records, the
// text made and handed to the helper thread); "on_disk_ms" is the median time
// until the helper thread has written and flushed the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/editor_world.h"
#include "engine/files.h"
#include "game/restart_edition.h"
#include "storage/save_dialog.h"

namespace {

using namespace pelko;
using pelko::bench::Editor;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_NamedSave(benchmark::State& st) {
  Editor e(2000);
  pk::World& w = *e.world;
  std::vector<double> disk;
  for (auto _ : st) {
    w.create<window_alert>(w.camera.x, w.camera.y);
    auto* accept = w.first<button_notification_aceptar>();
    accept->nombre = "bench";
    auto t0 = Clock::now();
    accept->user(button_notification_aceptar::write_save);
    auto t1 = Clock::now();
    auto job = accept->writing();
    if (!job) {
      st.SkipWithError("nothing was handed over");
      break;
    }
    job->wait();
    disk.push_back(ms_between(t0, Clock::now()));
    if (!job->ok()) st.SkipWithError("the level was not saved");
    st.SetIterationTime(ms_between(t0, t1) / 1000);
    w.step();  // the notice, and the dialog goes at the end of the frame
  }
  std::sort(disk.begin(), disk.end());
  if (!disk.empty()) st.counters["on_disk_ms"] = disk[disk.size() / 2];
  st.counters["records"] = double(w.count(restart_edition::desc()));
}
BENCHMARK(BM_NamedSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
