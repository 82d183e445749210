#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fenwix::bench {

/// The processor time that this thread spends on `work`, in seconds. Other programs on the machine
/// disturb it far less than they do the wall clock.
double timeOf(const std::function<void()>& work);

double median(std::vector<double> values);

/// Y, in seconds: a plain scalar direct-form-I loop in double precision, one section over a
/// 512-frame block at a time, on one second of 48 kHz stereo through 32 sections per channel.
double yardstick();

/// One row of the report: `measure` over `reference` should be at most `target`. Both are taken
/// side by side in every repetition, and the report gives the median of the ratios.
struct Figure {
    std::string name;
    double target;
    std::function<double()> measure;
    std::function<double()> reference = yardstick;
    std::string unit = "Y";
};

/// Adds rows to the report. A file of benchmarks calls it to initialise a constant:
///
///     const bool kAdded = addFigures({{"What is measured", 0.5, measureIt}});
bool addFigures(const std::vector<Figure>& figures);

/// Runs the figures that the command line selects, and prints each beside its target. False when
/// any of them missed it.
bool reportFigures();

}  // namespace fenwix::bench
