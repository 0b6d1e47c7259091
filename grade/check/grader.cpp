#include "grader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace grade {

std::vector<SubmissionResult> gradeAll(const Exercise& exercise, const board::Eprom& eprom,
                                       const std::vector<Submission>& submissions, int jobs,
                                       const std::function<void(std::size_t done)>& progress) {
    std::vector<SubmissionResult> results(submissions.size());
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<std::size_t> done{0};
    auto work = [&] {
        for (std::size_t i; (i = nextIndex++) < submissions.size();) {
            results[i] = checkSubmission(exercise, eprom, submissions[i]);
            ++done;
        }
    };
    std::size_t threads =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), submissions.size());
    // Without progress to tell, this thread is a worker too.
    std::vector<std::thread> workers;
    for (std::size_t t = progress ? 0 : 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    if (progress) {
        while (done < submissions.size()) {
            progress(done);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        progress(done);
    } else {
        work();
    }
    for (std::thread& w : workers) {
        w.join();
    }
    return results;
}

} // namespace grade
