// The per-key bar graph: the speed or the accuracy of each of the 64 keys,
// this session's figure against the student's history, with a legend
// placed where the bars leave it room. The results table is in
// assessment/results_report.h.
#pragma once

namespace kw {

struct SessionContext;

enum class GraphMeasure { SPEED = 0, ACCURACY = 1 };

// Draws the graph below the screen header the caller drew, waits for a key
// and returns it.
int show_key_graph(SessionContext& ctx, GraphMeasure measure);

}  // namespace kw
