#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Shell.h"
#include "support/TemporaryFolder.h"

// The commands `study add`, `study list` and `study remove` as processes.

namespace Kestrel::ResultTables {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

std::string bolt(std::string const& name, std::string const& values) {
  return R"({"format": "simulation-results", "version": 1, "units": [{"id": "0b6f6d3e-6c1e-4a57-9b52-0f6f2f1b6a01",
    "name": "OP20", "tools": [{"id": ")" +
         name + R"(", "kind": "bolt", "series": [{"quantity": "ClampNormalForce", "values": )" + values +
         "}]}]}]}";
}

class StudyCommand : public testing::Test {
 protected:
  StudyCommand() {
    m_folder.write("a.json", bolt("Bolt 1", "[0, 29]"));
    m_folder.write("b.json", bolt("Bolt 1", "[-40.5, 3]"));
    m_folder.write("broken.json", "{");
  }

  [[nodiscard]] ShellResult run(std::string const& script) const { return runShell(m_folder.path(), script); }

  /// The runs of a study, by name, in order.
  [[nodiscard]] std::vector<std::string> runsOf(std::string const& study) const {
    std::vector<std::string> names;
    auto const listed = json::parse(run("$P study list " + study + " --format json").out);
    for (auto const& run : listed.at("runs")) names.push_back(run.at("run"));
    return names;
  }

  TemporaryFolder m_folder;
};

TEST_F(StudyCommand, AddsEachFileOnce) {
  auto const added = run("$P study add s.db a.json b.json");
  EXPECT_EQ(added.exitCode, 0);
  EXPECT_EQ(added.out, "a: added, 5 values\nb: added, 5 values\n");
  EXPECT_EQ(added.err, "");
  EXPECT_EQ(run("$P study add s.db a.json").out, "a: unchanged, as the content is the same\n");
  m_folder.write("a.json", bolt("Bolt 1", "[0, 28]"));
  EXPECT_EQ(run("$P study add s.db a.json").out, "a: replaced, as the content is another; 5 values\n");
  EXPECT_THAT(runsOf("s.db"), ElementsAre("a", "b"));
  EXPECT_THAT(m_folder.names(), ElementsAre("a.json", "b.json", "broken.json", "s.db"));
}

TEST_F(StudyCommand, TakesOtherLimitsAndAnotherSelectionForOtherContent) {
  static_cast<void>(run("$P study add s.db a.json"));
  EXPECT_EQ(
      run("$P limits set a.json --all --type BoltNormalForce --value 10 && $P study add s.db a.json").out,
      "a: replaced, as the content is another; 5 values\n");
  EXPECT_EQ(run("$P study add s.db a.json --family Bolts --unit OP20").out,
            "a: replaced, as the content is another; 5 values\n");
  EXPECT_EQ(run("$P study add s.db a.json --unit OP20 --family Bolts --family Bolts").out,
            "a: unchanged, as the content is the same\n");
  auto const listed = json::parse(run("$P study list s.db --format json").out).at("runs").at(0);
  EXPECT_EQ(listed.at("exceeded"), 1);
  EXPECT_EQ(listed.at("worstUtilisation"), 2.9);
  EXPECT_EQ(listed.at("limitsDigest").get<std::string>().size(), 64U);
}

TEST_F(StudyCommand, GoesOnAfterAFileThatCannotBeRead) {
  auto const added = run("$P study add s.db a.json broken.json none.json b.json");
  EXPECT_EQ(added.exitCode, 2);
  EXPECT_EQ(added.out, "a: added, 5 values\nb: added, 5 values\n");
  EXPECT_THAT(added.err, HasSubstr("broken.json: "));
  EXPECT_THAT(added.err, HasSubstr("none.json: "));
  EXPECT_THAT(runsOf("s.db"), ElementsAre("a", "b"));
}

TEST_F(StudyCommand, NamesRunsAfterTheirFilesUnlessANameIsGiven) {
  EXPECT_EQ(run("mkdir d.1 && cp a.json d.1/x && cp a.json d.1/y.results.json && "
                "$P study add s.db d.1/x ./d.1/y.results.json")
                .out,
            "d.1/x: added, 5 values\n./d.1/y.results: added, 5 values\n");
  EXPECT_EQ(run("$P study add s.db --run 'the \"best\"' - <a.json").out, "the \"best\": added, 5 values\n");
  EXPECT_EQ(
      run("$P study add s.db - <a.json").err,
      "result-tables: RESULTS: expected --run with the name of the run beside standard input, found none\n");
  EXPECT_EQ(run("$P study add s.db --run x a.json b.json").err,
            "result-tables: --run: expected one results file, as each has a name of its own, found others\n");
  EXPECT_EQ(run("cp a.json a.txt; $P study add s.db a.json a.txt").err,
            "result-tables: RESULTS: expected files whose names without suffix differ, found \"a.json\" and "
            "\"a.txt\"\n");
}

TEST_F(StudyCommand, KeepsLabels) {
  EXPECT_EQ(run("$P study add s.db a.json --label gap=0.5 --label 'note=a=b'").out, "a: added, 5 values\n");
  EXPECT_EQ(run("$P study add s.db a.json --label gap=0.5 --label 'note=a=b'").out,
            "a: unchanged, as the content is the same\n");
  EXPECT_EQ(run("$P study add s.db a.json --label gap=1").out,
            "a: given other labels, as the content is the same\n");
  EXPECT_EQ(json::parse(run("$P study list s.db --format json").out).at("runs").at(0).at("labels"),
            json::parse(R"({"gap": "1"})"));
  EXPECT_EQ(run("$P study add s.db a.json --label gap").err,
            "result-tables: --label: expected KEY=VALUE, found \"gap\"\n");
  EXPECT_EQ(run("$P study add s.db a.json --label gap=1 --label gap=2").err,
            "result-tables: --label: expected each key once, found \"gap\" twice\n");
}

TEST_F(StudyCommand, AddsTheRunsOfOtherStudies) {
  static_cast<void>(run("$P study add one.db a.json --label n=1; $P study add two.db b.json a.json"));
  EXPECT_EQ(run("$P study add all.db one.db two.db").out,
            "a: added, 5 values\nb: added, 5 values\na: unchanged, as the content is the same\n");
  EXPECT_THAT(runsOf("all.db"), ElementsAre("a", "b"));
  EXPECT_EQ(json::parse(run("$P study list all.db --format json").out).at("runs").at(0),
            json::parse(run("$P study list one.db --format json").out).at("runs").at(0));
  EXPECT_EQ(run("$P study add all.db two.db --label m=2").out,
            "b: given other labels, as the content is the same\na: given other labels, as the content is the "
            "same\n");
  EXPECT_EQ(run("$P study add all.db two.db --family Bolts").err,
            "result-tables: RESULTS: expected results files beside a selection or --limits, found the study "
            "\"two.db\", whose runs are added as they are\n");
  EXPECT_EQ(run("$P study add all.db all.db").out,
            "a: unchanged, as the content is the same\nb: unchanged, as the content is the same\n");
}

TEST_F(StudyCommand, RemovesRuns) {
  static_cast<void>(run("$P study add s.db a.json b.json"));
  EXPECT_EQ(run("$P study remove s.db a").exitCode, 0);
  EXPECT_THAT(runsOf("s.db"), ElementsAre("b"));
  auto const failed = run("$P study remove s.db b c");
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_EQ(failed.err, "result-tables: s.db: expected the name of a run (\"b\"), found \"c\"\n");
  EXPECT_THAT(runsOf("s.db"), ElementsAre("b"));
}

TEST_F(StudyCommand, ListsForPeopleAndForScripts) {
  static_cast<void>(run("$P study add s.db a.json"));
  EXPECT_THAT(
      run("$P study list s.db").out,
      MatchesRegex("run +added at +values +compared +without data +beyond limits +NaN +invalid +worst "
                   "utilisation\na +[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z +5 +1 +0 +0 +0 +0 +[0-9.]+ %\n"));
  EXPECT_THAT(run("$P study list s.db --csv excel-de").out, StartsWith("run;file;added;"));
  EXPECT_THAT(run("$P study list s.db --output o.txt && cat o.txt").out, StartsWith("run "));
}

TEST_F(StudyCommand, LeavesWhatIsNoStudyAsItIs) {
  auto const failed = run("cp a.json copy; $P study add copy b.json");
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_EQ(failed.err, "result-tables: copy: expected a study, found a file of another kind\n");
  EXPECT_EQ(m_folder.read("copy"), m_folder.read("a.json"));
  EXPECT_EQ(run("$P study list none.db").err, "result-tables: none.db: there is no such study\n");
  EXPECT_EQ(run("$P study list .").err, "result-tables: .: expected a file, found something else\n");
  EXPECT_EQ(run(": >empty; $P study list empty").err,
            "result-tables: empty: expected a study, found nothing in it\n");
  EXPECT_EQ(run("$P study add empty a.json").out, "a: added, 5 values\n");
}

TEST_F(StudyCommand, NeverShowsAPassword) {
  for (std::string const address :
       {"postgresql://u:secret@127.0.0.1:1/d", "postgresql://127.0.0.1:1/d?password=secret"}) {
    auto const failed = run("$P study list '" + address + "'");
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(
        failed.err,
        "result-tables: DATABASE: expected an address without a password, found one with it; PGPASSWORD or "
        "the file ~/.pgpass can have it\n");
  }
  auto const failed = run("PGPASSWORD=secret $P study list postgresql://u@127.0.0.1:1/d");
  EXPECT_THAT(failed.err,
              StartsWith("result-tables: postgresql://u@127.0.0.1:1/d: cannot be connected to ("));
  EXPECT_THAT(failed.err, testing::Not(HasSubstr("secret")));
}

}  // namespace
}  // namespace Kestrel::ResultTables
