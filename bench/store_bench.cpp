// The store: a read (several per fixed step) comes from the in-memory mirror; a write
// is committed to the save file (WAL, synchronous=FULL) before the setter returns. Once
// per frame the store asks the file whether another copy of the game wrote to it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A save file in a fresh folder of the temporary directory, removed afterwards.
struct TempSave {
    TempSave() {
        std::string pattern = (fs::temp_directory_path() / "tf-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        store = tf::SqliteStore::open((dir / "save.sqlite").string());
        // The keys a level reads: the lives, the level reached, the stars of each scene.
        store->setText("canbir", "var");
        store->setText("caniki", "var");
        store->setInt("kacincilevel", 7);
        store->setInt("soundon", 1);
        store->setInt("musicon", 1);
        for (int i = 1; i <= 16; ++i) store->setInt(std::to_string(i) + ".leveldekiyildizlar", 2);
    }
    ~TempSave() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<tf::SqliteStore> store;
};

void StoreReadInt(benchmark::State& state) {
    TempSave s;
    const std::string key = "7.leveldekiyildizlar";
    for (auto _ : state) benchmark::DoNotOptimize(s.store->getInt(key));
}

void StoreReadText(benchmark::State& state) {
    TempSave s;
    const std::string key = "canbir";
    for (auto _ : state) benchmark::DoNotOptimize(s.store->getText(key));
}

// The once-per-frame look for another copy's writes when there were none.
void StoreRefreshUnchanged(benchmark::State& state) {
    TempSave s;
    for (auto _ : state) s.store->refresh();
}

// The same look after another connection committed: the table is read again.
void StoreRefreshAfterOtherWrite(benchmark::State& state) {
    TempSave s;
    auto other = tf::SqliteStore::open((s.dir / "save.sqlite").string());
    int v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other->setInt("musicon", ++v);
        state.ResumeTiming();
        s.store->refresh();
    }
}

// A transaction that reads and finds nothing to write (a replayed level finish with no
// new stars): the write lock taken and given back, nothing synced.
void StoreTransactionWithoutWrite(benchmark::State& state) {
    TempSave s;
    for (auto _ : state) {
        tf::Store::Transaction batch(*s.store);
        benchmark::DoNotOptimize(s.store->getInt("kacincilevel"));
    }
}

void StoreCommittedWrite(benchmark::State& state) {
    TempSave s;
    int v = 0;
    // A changed value each time: an unchanged one is not written at all.
    for (auto _ : state) s.store->setInt("kacincilevel", ++v);
}

BENCHMARK(StoreReadInt);
BENCHMARK(StoreReadText);
BENCHMARK(StoreRefreshUnchanged);
BENCHMARK(StoreRefreshAfterOtherWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreTransactionWithoutWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreCommittedWrite)->Unit(benchmark::kMillisecond);

}  // namespace
