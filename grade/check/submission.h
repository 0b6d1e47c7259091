// A student's submission: a source file (the student is its name) or a folder that holds one
// (the folder's name), assembled in memory (nothing of the student's is written) and run
// through every test of the exercise.
#pragma once

#include "grade/check/test_run.h"

#include <string>
#include <vector>

namespace grade {

struct Submission {
    std::string student;
    std::string path;    // of the source
    std::string problem; // why it cannot be read; empty when it can
};

// Each path as a submission: a .asm file, or a folder with exactly one .asm in it.
std::vector<Submission> findSubmissions(const std::vector<std::string>& paths);

struct SubmissionResult {
    std::string student;
    std::string problem; // the submission could not be read
    bool assembled = false;
    std::string report; // the assembler's, when the program has errors
    std::vector<TestResult> tests;
    int earned = 0;
};

// Reads, assembles and runs one submission, or a text given as its source.
SubmissionResult checkSubmission(const Exercise& exercise, const board::Eprom& eprom,
                                 const Submission& submission);
SubmissionResult checkSource(const Exercise& exercise, const board::Eprom& eprom,
                             const std::string& student, const std::string& name,
                             const std::string& text);

} // namespace grade
