// Every submission through an exercise, on as many threads as asked: each test runs on a board
// of its own in the board's own time, so the results are the same whatever the threads do.
#pragma once

#include "grade/check/submission.h"

#include <functional>

namespace grade {

// The results in the submissions' order. progress is told, on the calling thread, how many
// are done.
std::vector<SubmissionResult> gradeAll(const Exercise& exercise, const board::Eprom& eprom,
                                       const std::vector<Submission>& submissions, int jobs,
                                       const std::function<void(std::size_t done)>& progress = {});

} // namespace grade
