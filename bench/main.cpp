/*
 * Runs in one of two modes, chosen by the arguments. Given a run as JSON, the process carries out
 * just that run and writes what it measured to a file. Otherwise it gathers the viewer's figures,
 * unless told to skip them, then appends the renderer's, and prints them as one table with an
 * optional JSON copy. Exceptions from either mode end up on stderr with exit code 1.
 */
#include "bench/RendererBench.h"
#include "bench/ViewerBench.h"
#include "platform/Files.h"
#include "platform/Process.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using Quarn::Figure;

void PrintTable(const std::vector<Figure>& figures) {
    fmt::print("{:<32}{:>10}{:>16}\n", "figure", "value", "at most");
    for (const Figure& figure : figures) {
        // An upper limit wins over a lower one: a limit of 16 shows as "16.00", a least of 60
        // alone as "at least 60.00", and neither leaves the cell blank.
        const std::string limit = figure.limit   ? fmt::format("{:.2f}", *figure.limit)
                                  : figure.least ? fmt::format("at least {:.2f}", *figure.least)
                                                 : "";
        fmt::print("{:<32}{:>10.2f}{:>16}{}\n", figure.key, figure.value, limit, figure.IsMissed() ? "  missed" : "");
    }
}

// Keys keep the order of the figures. Limits are left out, and a repeated key would keep only its
// last value.
std::string ToJson(const std::vector<Figure>& figures) {
    nlohmann::ordered_json object;
    for (const Figure& figure : figures)
        object[figure.key] = figure.value;
    return object.dump(2) + "\n";
}

} // namespace

int main(int argc, char** argv) {
    Quarn::PrepareProcess();
    CLI::App options("Measures the speed of Morvane Viewer.");
    std::string jsonFile;
    options.add_option("--json", jsonFile, "Also write the figures to this file, as one flat object");
    std::string pictures;
    options.add_option("--pictures", pictures, "Also write what is measured to this folder, as PNG files");
    std::string work = (std::filesystem::temp_directory_path() / "morvane-bench").string();
    options.add_option("--work", work, "Where the buildings, the services' session and the caches go")
        ->capture_default_str();
    bool isCapped = false;
    options.add_flag("--capped", isCapped, "Also open 200,000 instances with 1.5 GiB of memory reported");
    bool isRendererOnly = false;
    options.add_flag("--renderer-only", isRendererOnly, "Measure only the renderer on its own");
    std::string run;
    std::string runOutput;
    // The empty group hides this option and the next from the help text.
    options.add_option("--run", run, "Measure one run of the viewer in this process")->group("");
    options.add_option("--run-output", runOutput)->group("");
    // Returns from main by itself on a bad argument or a request for help.
    CLI11_PARSE(options, argc, argv);

    try {
        if (!run.empty()) {
            Quarn::ReplaceFile(runOutput, Quarn::RunViewer(Quarn::ViewerRunFromJson(run)).dump());
            return 0;
        }
        std::vector<Figure> figures;
        if (!isRendererOnly)
            figures = Quarn::MeasureViewer(std::filesystem::absolute(work), isCapped);
        for (Figure& figure : Quarn::MeasureRenderer(pictures.empty() ? "" : std::filesystem::absolute(pictures)))
            figures.push_back(std::move(figure));
        // A missed limit only marks its row; the exit code stays 0.
        PrintTable(figures);
        if (!jsonFile.empty())
            Quarn::ReplaceFile(std::filesystem::absolute(jsonFile), ToJson(figures));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
