/*
 * Measures the whole viewer from outside, by starting this same program again for each run and
 * reading back the JSON it writes. MeasureViewer generates the sample buildings, keeps a
 * ServicesProcess alive to serve them, and calls RunApart for one run after another. Cold opens
 * come first, and the data folder that the first of them fills is what the warm opens of the large
 * building read later, so the order of the sections matters. Most figures are medians of three
 * runs, and those that compare with a floor divide by a bare fetch or read made just before.
 */
#include "bench/ViewerBench.h"

#include "bench/ViewerRuns.h"
#include "platform/Files.h"
#include "sample_building/SampleBuilding.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. Spawn passes it on, so the children inherit this
// process's environment.
extern char** environ;

namespace Quarn {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgram() {
    return fs::read_symlink("/proc/self/exe");
}

// The first argument has to be a path, since posix_spawn does not search PATH. The pointers in
// `argv` borrow from `arguments` and end with a null, as the call requires. The caller has to wait
// for the returned process, or it stays behind as a zombie.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0)
        throw std::runtime_error(fmt::format("Cannot start {}: {}", arguments[0], std::strerror(error)));
    return pid;
}

/// The local services, in a process of their own, for as long as this lives: all of them, as the viewer meets them.
class ServicesProcess {
public:
    ServicesProcess(const fs::path& models, const fs::path& session) : m_Session(session) {
        // An address file left by an earlier run would otherwise end the wait below before the new
        // services are up.
        fs::remove_all(session);
        std::vector<std::string> arguments{(ThisProgram().parent_path() / "morvane-local-services").string()};
        arguments.insert(arguments.end(), {"--projects", models.string(), "--session", session.string()});
        arguments.insert(arguments.end(), {"--program-data", ""});
        // Every port a free one.
        for (const char* port : {"--project-port", "--sync-port", "--web-port", "--matchmaker-port", "--voice-port"})
            arguments.insert(arguments.end(), {port, "0"});
        arguments.insert(arguments.end(), {"--game-server-ports", "0", "0", "0", "0"});
        m_Pid = Spawn(arguments);
        // The appearance of this file is the sign that the services are ready, and the runs read
        // the address from it. The wait gives up after about 600 pauses of 100 ms, a minute.
        for (int wait = 0; !fs::exists(session / "cloud-address"); ++wait) {
            if (wait > 600)
                throw std::runtime_error("The local services did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Waiting after the signal reaps the child and makes sure that it has ended before the caller
    // goes on.
    ~ServicesProcess() {
        kill(m_Pid, SIGTERM);
        int status = 0;
        waitpid(m_Pid, &status, 0);
    }
    ServicesProcess(const ServicesProcess&) = delete;

private:
    fs::path m_Session;
    pid_t m_Pid = 0;
};

// ViewerRunFromJson reads the same keys and throws when one is missing, while a key that only this
// side knows is ignored. A new field of ViewerRun has to be added to both.
nlohmann::json ToJson(const ViewerRun& run) {
    return {{"kind", run.kind},          {"session", run.session.string()}, {"project", run.projectId},
            {"data", run.data.string()}, {"frames", run.isMeasuringFrames}, {"corridor", run.corridorEye},
            {"opens", run.opens},        {"memory", run.installedMemory}};
}

/// Runs it in a fresh process, so that each has its own memory and nothing lingers from the one before.
nlohmann::json RunApart(const ViewerRun& run, const fs::path& work) {
    const fs::path out = work / "run.json";
    // The runs share one output file. They follow each other, and removing it first means that a
    // result found afterwards belongs to this run.
    fs::remove(out);
    const pid_t pid = Spawn({ThisProgram().string(), "--run", ToJson(run).dump(), "--run-output", out.string()});
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(out))
        throw std::runtime_error(fmt::format("The {} run of {} failed", run.kind, run.projectId));
    auto result = nlohmann::json::parse(*ReadFile(out));
    fmt::print(stderr, "  {} {}: {}\n", run.kind, run.projectId, result.dump());
    return result;
}

struct Model {
    std::string id;
    SampleBuildingFacts facts;
};

Model Generate(const fs::path& models, const std::string& id, int instances) {
    const fs::path folder = models / id;
    const SampleBuildingFacts facts = WriteSampleBuilding(
        folder,
        {.projectId = id, .name = id, .instances = instances, .published = DateTime::FromCivil({2024, 1, 1, 12})});
    return {id, facts};
}

template <typename Value>
std::vector<Value> Three(const std::function<Value()>& measure) {
    return {measure(), measure(), measure()};
}

} // namespace

ViewerRun ViewerRunFromJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    return {.kind = json.at("kind"),
            .session = json.at("session").get<std::string>(),
            .projectId = json.at("project"),
            .data = json.at("data").get<std::string>(),
            .isMeasuringFrames = json.at("frames"),
            .corridorEye = json.at("corridor").get<std::vector<float>>(),
            .opens = json.at("opens"),
            .installedMemory = json.at("memory")};
}

std::vector<Figure> MeasureViewer(const fs::path& work, bool isCapped) {
    fs::create_directories(work);
    const fs::path models = work / "models";
    fmt::print(stderr, "Writing the buildings\n");
    const Model large = Generate(models, "large", 50'000);
    const Model small = Generate(models, "small", 5'000);
    fmt::print(stderr, "{} instances ({} with a mesh of their own), {} triangles\n", large.facts.instances,
               large.facts.instancesWithOwnMesh, large.facts.triangles);
    const ServicesProcess services(models, work / "session");
    const fs::path session = work / "session";

    const auto corridor =
        std::vector<float>{large.facts.corridorEye.x, large.facts.corridorEye.y, large.facts.corridorEye.z};
    std::vector<Figure> figures;
    std::vector<nlohmann::json> cold;
    std::vector<double> coldRatios;
    // Each round empties its own data folder, so the open has to fetch everything. The bare fetch
    // runs first in the same round, and the ratio pairs the two: 3,000 ms over 2,000 ms gives 1.5.
    for (int round = 0; round < 3; ++round) {
        const fs::path data = work / fmt::format("data-{}", round);
        fs::remove_all(data);
        const auto floor = RunApart({.kind = "fetch-floor", .session = session, .projectId = large.id}, work);
        cold.push_back(RunApart({.kind = "open",
                                 .session = session,
                                 .projectId = large.id,
                                 .data = data,
                                 .isMeasuringFrames = true,
                                 .corridorEye = corridor},
                                work));
        coldRatios.push_back(cold.back().at("open_ms").get<double>() / floor.at("fetch_ms").get<double>());
    }
    // A key absent from any cold run throws here. The frame figures therefore depend on those runs
    // measuring frames, and the interior one on `corridor` holding its three coordinates.
    const auto median = [&](const char* key) {
        std::vector<double> values;
        for (const auto& result : cold)
            values.push_back(result.at(key).get<double>());
        return Median(values);
    };
    figures.push_back({"frame_vs_floor", median("frame_vs_floor"), 0.6});
    figures.push_back({"interior_frame_vs_floor", median("interior_frame_vs_floor"), 0.5});
    figures.push_back({"frame_logic_ms", median("frame_logic_ms"), 8});
    figures.push_back({"still_frame_logic_ms", median("still_frame_logic_ms"), 2});
    figures.push_back({"cold_open_vs_floor", Median(coldRatios), 2});

    // Needs a data folder that an earlier open has filled. The read floor goes through every
    // manifest below that folder, so each building has one to itself. Returns the median ratio and
    // leaves the median opening time in `openMs`.
    const auto warmRatio = [&](const Model& model, const fs::path& data, double* openMs) {
        std::vector<double> ratios;
        std::vector<double> opens;
        for (int round = 0; round < 3; ++round) {
            const auto floor =
                RunApart({.kind = "read-floor", .session = session, .projectId = model.id, .data = data}, work);
            const auto open = RunApart({.kind = "open", .session = session, .projectId = model.id, .data = data}, work);
            opens.push_back(open.at("open_ms").get<double>());
            ratios.push_back(opens.back() / floor.at("read_ms").get<double>());
        }
        *openMs = Median(opens);
        return Median(ratios);
    };
    double largeWarm = 0;
    figures.push_back({"warm_open_vs_floor", warmRatio(large, work / "data-0", &largeWarm), 3});
    const fs::path smallData = work / "data-small";
    fs::remove_all(smallData);
    // Fills the cache for the warm opens that follow; its own result is not used.
    RunApart({.kind = "open", .session = session, .projectId = small.id, .data = smallData}, work);
    double smallWarm = 0;
    warmRatio(small, smallData, &smallWarm);
    // The large building has ten times the instances of the small one, so a limit of 12 allows
    // slightly more than proportional growth: 3,300 ms against 300 ms gives 11.
    figures.push_back({"open_growth", largeWarm / smallWarm, 12});
    figures.push_back({"worst_stall_ms", median("worst_stall_ms"), 40});
    figures.push_back({"pick_ms", median("pick_ms"), 5});
    figures.push_back({"filter_ms", median("filter_ms"), 100});
    figures.push_back({"peak_rss_mb", median("peak_rss_mb"), 550});

    const auto reopen =
        RunApart({.kind = "open", .session = session, .projectId = small.id, .data = smallData, .opens = 20}, work);
    const auto residents = reopen.at("resident_mb").get<std::vector<double>>();
    // The resident memory is taken after each close. The baseline is the second one, so what the
    // first open leaves behind once does not count as growth: from 400 MB to 412 MB is 3 percent.
    figures.push_back({"reopen_growth_percent", (residents.back() / residents.at(1) - 1) * 100, 5});

    if (isCapped) {
        const Model huge = Generate(models, "huge", 200'000);
        // Runs beside the first services, which live until the function returns, hence the session
        // folder of its own.
        const ServicesProcess hugeServices(models, work / "session-huge");
        const fs::path hugeSession = work / "session-huge";
        const auto listed = Three<double>([&] {
            return RunApart({.kind = "list", .session = hugeSession, .projectId = huge.id}, work)
                .at("listed_bytes_per_instance")
                .get<double>();
        });
        figures.push_back({"listed_bytes_per_instance", Median(listed), 700});
        // `installedMemory` is in megabytes and becomes the viewer's memory limit. An open that
        // stops making progress still returns its counts, so a partly built model is a result here
        // and not a failure.
        const auto capped =
            RunApart({.kind = "open", .session = hugeSession, .projectId = huge.id, .installedMemory = 1536}, work);
        figures.push_back({"capped_peak_rss_mb", capped.at("peak_rss_mb").get<double>(), 1000});
        // More is better here, so the bound is `least`: 60,000 built of 200,000 listed gives 30
        // and passes. The divisor is at least 1, so an empty listing gives 0, a miss, instead of a
        // division by zero.
        figures.push_back(
            {.key = "capped_built_percent",
             .value = capped.at("built").get<double>() / std::max(capped.at("listed").get<double>(), 1.0) * 100,
             .least = 25});
    }

    figures.push_back({"project_list_ms", median("project_list_ms"), 1000});
    figures.push_back({"still_worker_percent", median("still_worker_percent")});
    figures.push_back({"still_cpu_percent", median("still_cpu_percent"), 5});
    figures.push_back({"open_ms_cold", median("open_ms")});
    figures.push_back({"open_ms_warm", largeWarm});
    figures.push_back({"open_ms_warm_small", smallWarm});
    return figures;
}

} // namespace Quarn
