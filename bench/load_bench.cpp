// Times the word-list load, from the embedded resource to the ready list, stage by stage
// (copy, decipher, inflate, split), with the minor page faults of each stage beside its
// time. Also measures whole loads in fresh processes (this program started again with
// --fresh), which is what the first search of a session pays.
//
//   load_bench [--runs N]
#include "wordlist/build_settings.h"
#include "wordlist/cle.h"
#include "wordlist/inflate.h"
#include "wordlist/memory.h"
#include "wordlist/resource_pipeline.h"
#include "wordlist/word_list.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kName = "ROSF6BA6ONRIK";

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Sample {
    double ms = 0;
    long faults = 0;
};

class Meter {
public:
    Meter() : m_faults(MinorFaults()), m_start(std::chrono::steady_clock::now()) {}
    Sample Stop() const
    {
        const auto end = std::chrono::steady_clock::now();
        return {std::chrono::duration<double, std::milli>(end - m_start).count(), MinorFaults() - m_faults};
    }

private:
    long m_faults;
    std::chrono::steady_clock::time_point m_start;
};

Sample Median(std::vector<Sample> samples)
{
    std::sort(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
    Sample m = samples[samples.size() / 2];
    std::vector<long> faults;
    for (auto& s : samples)
        faults.push_back(s.faults);
    std::sort(faults.begin(), faults.end());
    m.faults = faults[faults.size() / 2];
    return m;
}

struct StageRun {
    Sample copy, decipher, inflate, split, whole;
};

// One load, each stage as the pipeline runs it, timed on its own.
StageRun RunStages()
{
    StageRun r;
    Meter copyMeter;
    std::uint32_t size = 0;
    unsigned char* copy = CopyResourceData(kName, &size);
    r.copy = copyMeter.Stop();

    Meter decipherMeter;
    unsigned char* plain = nullptr;
    std::uint32_t plainLength = 0;
    {
        const CleData in(copy, size);
        CleDico key(lexigril::settings::kKeyString);
        key.SetIV(lexigril::settings::kIVString);
        const CleData out = key.Decrypt(in);
        plainLength = out.GetSize();
        plain = static_cast<unsigned char*>(MemAlloc(plainLength + 1));
        std::memcpy(plain, out.GetData(), plainLength);
    }
    MemFree(copy);
    r.decipher = decipherMeter.Stop();

    Meter inflateMeter;
    std::uint32_t produced = plainLength * kInflateFactor;
    auto* text = static_cast<unsigned char*>(MemAlloc(produced));
    if (InflateBuffer(text, &produced, plain, plainLength) != 0) {
        std::fprintf(stderr, "load_bench: the word list does not inflate\n");
        std::exit(1);
    }
    MemFree(plain);
    r.inflate = inflateMeter.Stop();

    Meter splitMeter;
    WordList list;
    {
        const WordBlob blob(text, produced);
        SplitWordBlob(blob, list);
    }
    r.split = splitMeter.Stop();
    r.whole = {r.copy.ms + r.decipher.ms + r.inflate.ms + r.split.ms,
               r.copy.faults + r.decipher.faults + r.inflate.faults + r.split.faults};
    if (list.Size() == 0)
        std::exit(1);
    return r;
}

// The whole load as the program does it, through EnsureWordListLoaded.
Sample FreshLoad()
{
    Meter meter;
    if (!EnsureWordListLoaded()) {
        std::fprintf(stderr, "load_bench: the word list cannot be loaded\n");
        std::exit(1);
    }
    return meter.Stop();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fresh") == 0) {
            const Sample s = FreshLoad();
            std::printf("%.3f %ld %zu\n", s.ms, s.faults, g_wordList.Size());
            return 0;
        }
        if (std::strcmp(argv[i], "--fresh-stages") == 0) {
            const StageRun r = RunStages();
            std::printf("copy %.3f/%ld decipher %.3f/%ld inflate %.3f/%ld split %.3f/%ld\n", r.copy.ms,
                        r.copy.faults, r.decipher.ms, r.decipher.faults, r.inflate.ms, r.inflate.faults, r.split.ms,
                        r.split.faults);
            return 0;
        }
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(3, std::atoi(argv[++i]));
    }

    char path[4096] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) <= 0)
        return 1;
    const std::string self = path;
    std::vector<Sample> fresh;
    std::size_t words = 0;
    for (int i = 0; i < runs; ++i) {
        const std::string command = "'" + self + "' --fresh";
        FILE* child = popen(command.c_str(), "r");
        Sample s;
        if (child == nullptr || std::fscanf(child, "%lf %ld %zu", &s.ms, &s.faults, &words) != 3) {
            std::fprintf(stderr, "load_bench: fresh run failed\n");
            return 1;
        }
        pclose(child);
        fresh.push_back(s);
    }

    RunStages(); // warm-up: crypto set-up and first touch of the code
    std::vector<Sample> copy, decipher, inflate, split, whole;
    for (int i = 0; i < runs; ++i) {
        const StageRun r = RunStages();
        copy.push_back(r.copy);
        decipher.push_back(r.decipher);
        inflate.push_back(r.inflate);
        split.push_back(r.split);
        whole.push_back(r.whole);
    }

    auto row = [](const char* what, const Sample& s) {
        std::printf("  %-28s %9.3f ms %8ld faults\n", what, s.ms, s.faults);
    };
    std::printf("Word list load, median of %d runs (%zu words)\n", runs, words);
    const Sample inflateMedian = Median(inflate);
    row("copy", Median(copy));
    row("decipher", Median(decipher));
    row("inflate", inflateMedian);
    row("split", Median(split));
    row("whole (sum of stages)", Median(whole));
    const Sample freshMedian = Median(fresh);
    row("whole, fresh process", freshMedian);
    const double ratio = Median(whole).ms / inflateMedian.ms;
    const double freshRatio = freshMedian.ms / inflateMedian.ms;
    std::printf("whole / inflate: %.2f (goal <= 1.4); fresh process / inflate: %.2f\n", ratio, freshRatio);
    std::printf("minor page faults, one load in a fresh process: %ld (goal <= 3000)\n", freshMedian.faults);
    return 0;
}
