#!/usr/bin/env python3
"""A study on a server that ends in the middle, and other databases there: the old state or the new one, and one line that says what to do.

usage: tests/support/with-postgresql.sh env KESTREL_PROGRAM=PROGRAM tests/StudyServerTest.py

The server is ended at STUDY_STOPS moments, STUDY_SEED says which.
"""

import os
import pathlib
import random
import signal
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))

import study_testing  # noqa: E402
from study_testing import ServerStudy, StudyTest, expect_one_line, expect_whole, output_of, run, shown_values  # noqa: E402

SCHEMA = pathlib.Path(__file__).resolve().parent.parent / "result_tables/study/schema"
OURS = "application_name = 'result-tables'"


class StudyServerTest(StudyTest):
    def setUp(self):
        super().setUp()
        self.study = ServerStudy(self.folder)

    # ---- a server that ends

    def wait_for_server(self):
        begun = time.monotonic()
        while subprocess.run(["pg_isready", "--quiet"], check=False).returncode != 0:
            self.assertLess(time.monotonic() - begun, 60)
            time.sleep(0.05)

    def restart_server(self):
        """Ends the server as it is and starts it anew."""
        folder = pathlib.Path(os.environ["PGHOST"])
        binary = sorted(pathlib.Path("/usr/lib/postgresql").glob("*/bin/postgres"))[-1]
        os.kill(int((folder / "data/postmaster.pid").read_text().split()[0]), signal.SIGQUIT)
        while (folder / "data/postmaster.pid").exists() and subprocess.run(["pg_isready", "--quiet"], check=False).returncode != 2:
            time.sleep(0.05)
        somebody = ["--reuid=postgres", "--regid=postgres", "--init-groups"] if os.geteuid() == 0 else []
        server = subprocess.Popen(
            ["setpriv", *somebody, "--pdeathsig=INT", binary, "-D", folder / "data", "-c", "listen_addresses=", "-c", f"unix_socket_directories={folder}"],
            cwd=folder,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        unittest.addModuleCleanup(server.wait)
        unittest.addModuleCleanup(server.send_signal, signal.SIGINT)
        self.wait_for_server()

    def kill_connection(self):
        """Ends a process of the server, upon which that ends all others and recovers."""
        for (process,) in self.study.rows(f"SELECT pid FROM pg_stat_activity WHERE {OURS}"):
            os.kill(process, signal.SIGKILL)

    def end_connection(self):
        self.study.rows(f"SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE {OURS}")

    def test_a_server_that_ends_leaves_the_old_state_or_the_new_one(self):
        if os.geteuid() != 0:
            self.skipTest("not root, who alone ends processes of the server")
        generator = random.Random(int(os.environ.get("STUDY_SEED", "1")))
        contents = []
        for content in ("first", "second"):
            (self.folder / content).mkdir()
            self.write(f"{content}/run.json", content, bolts=2000, prefix=content)
            contents.append(shown_values(self.folder / content, "run.json"))
        begun = time.monotonic()
        output_of(self.folder / "first", "study", "add", self.study.name, "run.json")
        whole = time.monotonic() - begun
        ended = 0
        for number in range(int(os.environ.get("STUDY_STOPS", "12"))):
            folder = self.folder / ("first" if number % 2 else "second")
            process = subprocess.Popen(
                study_testing.command("study", "add", self.study.name, "run.json"),
                cwd=folder,
                env=study_testing.ENVIRONMENT,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
            )
            time.sleep(generator.uniform(0.1, 0.8) * whole)
            (self.end_connection, self.kill_connection, self.restart_server)[number % 3]()
            out, err = process.communicate(timeout=study_testing.LONGEST)
            self.wait_for_server()
            if process.returncode != 0:
                ended += 1
                line = expect_one_line(subprocess.CompletedProcess(process.args, process.returncode, out, err))
                self.assertRegex(line, "try again when it runs|cannot be connected to")
            expect_whole(self.folder, self.study, {"run": contents})
        print(f"{ended} deeds were ended in the middle", file=sys.stderr)
        self.assertGreater(ended, 0)
        output_of(self.folder / "first", "study", "add", self.study.name, "run.json")
        expect_whole(self.folder, self.study, {"run": contents[0]})

    # ---- other databases and versions

    def state(self):
        """All that the database defines and holds."""
        text = subprocess.run(["pg_dump", self.study.database], capture_output=True, check=True).stdout
        # These two have a key that is another each time.
        return [line for line in text.splitlines() if not line.startswith((b"\\restrict", b"\\unrestrict"))]

    def expect_refused(self, message):
        before = self.state()
        for arguments in (("list", self.study.name), ("add", self.study.name, "run.json"), ("remove", self.study.name, "run")):
            self.assertIn(message, expect_one_line(run(self.folder, "study", *arguments)))
            self.assertEqual(self.state(), before)

    def test_a_newer_study_is_left_alone(self):
        self.write("run.json", 1)
        output_of(self.folder, "study", "add", self.study.name, "run.json")
        self.study.psql(self.study.database, "UPDATE study SET version = 3; ALTER TABLE study_runs RENAME TO later")
        self.expect_refused("expected a study of version 2 or older, found version 3; a newer program can read it")

    def test_a_study_of_version_1_becomes_one_of_this(self):
        self.write("run.json", 1)
        self.study.psql(self.study.database, (SCHEMA / "postgresql-1.sql").read_text())
        output_of(self.folder, "study", "add", self.study.name, "run.json")
        self.assertEqual(self.study.rows("SELECT version FROM study"), [(2,)])
        expect_whole(self.folder, self.study, {"run": shown_values(self.folder, "run.json")})

    def test_tables_of_others_are_refused(self):
        self.write("run.json", 1)
        for script, message in (
            ("CREATE TABLE study (course text)", "expected the tables of a study and nothing else, found other ones"),
            ("CREATE TABLE study (version integer)", "expected a study, found a database of another kind"),
            ("CREATE VIEW study AS SELECT 2 AS version", "expected the tables of a study and nothing else, found other ones"),
            ("CREATE TABLE study_runs (name text)", 'cannot be used as a study (relation "study_runs" already exists)'),
        ):
            with self.subTest(script):
                self.study.drop()
                self.study.psql(self.study.database, script)
                before = self.state()
                line = expect_one_line(run(self.folder, "study", "add", self.study.name, "run.json"))
                self.assertIn(message, line)
                self.assertEqual(self.state(), before)

    def test_values_of_other_kinds_are_one_line(self):
        self.write("run.json", 1)
        for script in (
            "UPDATE study_values SET element_no = element_no + 1000000",
            "UPDATE study_values SET column_no = -1",
            "UPDATE study_values SET count = -1",
            "UPDATE study_sections SET family = 'Nothing'",
            "UPDATE study_elements SET item = 'another'",
            "INSERT INTO study_values SELECT * FROM study_values",
            "DELETE FROM study_values WHERE element_no = 3",
            "DROP VIEW result_values; ALTER TABLE study_values ALTER value TYPE text",
        ):
            with self.subTest(script):
                self.study.drop()
                output_of(self.folder, "study", "add", self.study.name, "run.json")
                self.study.psql(self.study.database, script)
                line = expect_one_line(run(self.folder, "study", "add", "other.db", self.study.name))
                self.assertRegex(line, "the study is damaged|found a value of another kind in them")

    def test_a_password_is_in_no_message(self):
        line = expect_one_line(run(self.folder, "study", "list", "postgresql://somebody:secret@localhost/study"))
        self.assertIn("expected an address without a password", line)
        self.assertNotIn("secret", line)
        line = expect_one_line(run(self.folder, "study", "list", "postgresql:///nothing", PGPASSWORD="secret"))
        self.assertIn("cannot be connected to", line)
        self.assertNotIn("secret", line)


if __name__ == "__main__":
    study_testing.main()
