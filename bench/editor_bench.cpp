// The play/edit switch on a long, full level: a 9600-px editor level with
// 5,000 placed objects and 10,000 ground tiles, switched to a test play and
// back. The costliest frame of the round trip is the one a player feels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/editor_world.h"
#include "editor/toggle.h"

namespace {

using namespace pelko;
using pelko::bench::Editor;
using pelko::bench::figures;

void BM_EditorSwitchRoundTrip(benchmark::State& st) {
  Editor e;
  if (st.range(0) == 0) e.free_of_charge();
  Editor::Worst worst;
  auto keep = [&](Editor::Worst w) {
    worst.work = std::max(worst.work, w.work);
    worst.wall = std::max(worst.wall, w.wall);
  };
  for (auto _ : st) {
    auto* b = e.world->first<creator_jugar_editar>();
    b->user(creator_jugar_editar::request_play);
    keep(e.run(40));
    b->user(creator_jugar_editar::request_edit);
    keep(e.run(40));
  }
  // The game thread's work, as the other frame figures; the wall clock too.
  st.counters["worst_frame_ms"] = worst.work;
  st.counters["worst_frame_wall_ms"] = worst.wall;
  // The floor under the costliest frame: the middle frame of the trips, when
  // the whole level is awake for the switch and when it is not.
  std::vector<double> f = e.frames_ms;
  std::sort(f.begin(), f.end());
  if (!f.empty()) st.counters["median_frame_ms"] = f[f.size() / 2];
  st.counters["instances"] = double(e.world->instance_count());
  figures()[st.range(0) == 0 ? "editor switch round trip, costliest frame (ms)"
                             : "the same, blocks paying their charge again (ms)"] = worst.work;
}
// Argument 0: no creation charges; 1: every brick and rock block pays again.
BENCHMARK(BM_EditorSwitchRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of editing on the same level, with the pointer over it.
void BM_EditorFrame(benchmark::State& st) {
  Editor e;
  e.input.raw_pointer(200, 100, 200, 100);
  for (auto _ : st) e.world->step();
  st.counters["instances"] = double(e.world->instance_count());
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
