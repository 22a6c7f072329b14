/*
 * Four conversions of amounts are timed over the same million inputs. The numbers are built on
 * first use and kept in a static; the texts are made from them by BrojUIznos, so the reader is
 * measured on what the writer produces. BM_Milijun fetches its inputs before the timed loop, which
 * keeps their construction out of the result.
 */
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/base/novac.h"

namespace {

constexpr int kIznosa = 1000000;

// A million amounts of every size, a fifth of them negative, some with
// fractions of a cent as computations leave them.
const std::vector<long double>& iznosi() {
    static const std::vector<long double> v = [] {
        std::vector<long double> r;
        r.reserve(kIznosa);
        // A fixed start gives the same inputs in each run; it must not be zero, or the shifts and
        // xors below would yield zeros forever.
        std::uint64_t x = 88172645463325252ULL;
        for (int i = 0; i < kIznosa; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // The remainder is taken first and then shifted right by 0 to 29 bits, which spreads
            // the amounts over many magnitudes.
            const long double centi = static_cast<long double>(x % 100000000000ULL >> (x % 30));
            // With centi at 101 the first form gives 0.12625, the second 1.01.
            const long double broj = (i % 3 == 0 ? centi * 1.25L / 1000 : centi / 100);
            r.push_back(i % 5 == 0 ? -broj : broj);
        }
        return r;
    }();
    return v;
}

const std::vector<QString>& tekstovi() {
    static const std::vector<QString> v = [] {
        std::vector<QString> r;
        r.reserve(kIznosa);
        int i = 0;
        for (const long double broj : iznosi()) {
            r.push_back(++i % 4 == 0 ? veltrano::BrojUIznos(broj) + QStringLiteral(" kn")
                                     : veltrano::BrojUIznos(broj));
        }
        return r;
    }();
    return v;
}

// Runs the conversion over the million inputs once per iteration.
template <auto Ulazi, auto Pretvorba>
void BM_Milijun(benchmark::State& state) {
    const auto& v = Ulazi();
    for (auto _ : state) {
        for (const auto& u : v) benchmark::DoNotOptimize(Pretvorba(u));
    }
    state.SetItemsProcessed(state.iterations() * kIznosa);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Milijun, iznosi, veltrano::BrojUIznos)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Milijun, iznosi, veltrano::BrojUTekstXml)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Milijun, tekstovi, veltrano::IznosUBroj)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Milijun, iznosi, veltrano::Zaokruzi2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
