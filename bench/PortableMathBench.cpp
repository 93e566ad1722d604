// The portable sine, cosine and arc tangents against the C library's, on the same arguments in
// the same run: one call per iteration, cycling through a fixed table so that neither the branch
// predictor nor the compiler sees a constant.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "Olvenar/PortableMath.h"

namespace {

constexpr size_t kTableSize = 4096;  // a power of two, and small enough to stay in cache

// Uniform in [-limit, limit]; the range is the benchmark's argument.
std::vector<double> argumentsWithin(double limit, unsigned seed) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(-limit, limit);
    std::vector<double> values(kTableSize);
    for (double& v : values) v = uniform(generator);
    return values;
}

double limitOf(const benchmark::State& state) { return static_cast<double>(state.range(0)); }

template <double (*f)(double)>
void unary(benchmark::State& state) {
    const std::vector<double> x = argumentsWithin(limitOf(state), 1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(x[i]));
        i = (i + 1) & (kTableSize - 1);
    }
}

template <double (*f)(double, double)>
void binary(benchmark::State& state) {
    const std::vector<double> y = argumentsWithin(limitOf(state), 2);
    const std::vector<double> x = argumentsWithin(limitOf(state), 3);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(y[i], x[i]));
        i = (i + 1) & (kTableSize - 1);
    }
}

// Function pointers to the C library, so that both sides pay for an out-of-line call.
double stdSin(double x) { return std::sin(x); }
double stdCos(double x) { return std::cos(x); }
double stdAtan(double x) { return std::atan(x); }
double stdAtan2(double y, double x) { return std::atan2(y, x); }

// Angles of a few turns, the export's case; then up to 1e5, still inside the fast reduction;
// then beyond it, where the reduction is exact integer arithmetic.
#define OLVENAR_ANGLE_RANGES Arg(20)->Arg(100000)->Arg(1000000000)

BENCHMARK_TEMPLATE(unary, olvenar::portableSin)->Name("PortableSin")->OLVENAR_ANGLE_RANGES;
BENCHMARK_TEMPLATE(unary, stdSin)->Name("StdSin")->OLVENAR_ANGLE_RANGES;
BENCHMARK_TEMPLATE(unary, olvenar::portableCos)->Name("PortableCos")->OLVENAR_ANGLE_RANGES;
BENCHMARK_TEMPLATE(unary, stdCos)->Name("StdCos")->OLVENAR_ANGLE_RANGES;
BENCHMARK_TEMPLATE(unary, olvenar::portableAtan)->Name("PortableAtan")->Arg(4)->Arg(1000);
BENCHMARK_TEMPLATE(unary, stdAtan)->Name("StdAtan")->Arg(4)->Arg(1000);
BENCHMARK_TEMPLATE(binary, olvenar::portableAtan2)->Name("PortableAtan2")->Arg(1000);
BENCHMARK_TEMPLATE(binary, stdAtan2)->Name("StdAtan2")->Arg(1000);

}  // namespace
