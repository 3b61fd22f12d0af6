// tests/geometry/HostsimDocument.h
//
// A fixture for the tests of the geometry routines that make, draw and
// change objects: hostsim's host in-process with its real drawing, helpers
// that list the line objects made and the routines called, and a check at
// the end that the host noticed no misuse and no memory handle stayed open.
//
//   TEST_F(HostsimDocument, MakesALine) {
//     host.SetTracing(true);
//     ...;
//     CalledRoutines();                    // {"Bn_NewLine", "Bn_RefreshObject"}
//     Lines();                             // the line objects, in the order made
//   }
#pragma once

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/model/Host.h"

class HostsimDocument : public testing::Test {
protected:
  ObjectHandle Add(DrawingObject object) { return host.Model().drawing.Add(std::move(object)); }
  DrawingObject& Object(ObjectHandle handle) { return *host.Model().drawing.Find(handle); }
  const std::vector<DrawingObject>& Objects() const { return host.Model().drawing.Objects(); }

  // The line objects of the drawing, in the order made.
  std::vector<LineShape> Lines() const {
    std::vector<LineShape> lines;
    for (const DrawingObject& object : Objects()) {
      if (const auto* line = std::get_if<LineShape>(&object.shape)) {
        lines.push_back(*line);
      }
    }
    return lines;
  }

  // The names of the routines called since tracing began (or since the
  // last call), in order; "Bn_X: not offered" for one the host lacks.
  std::vector<std::string> CalledRoutines() {
    std::vector<std::string> names;
    for (const TraceCall& call : host.TakeTrace()) {
      names.push_back(call.text.substr(0, call.text.find('(')));
    }
    return names;
  }

  void TearDown() override {
    for (const HostNote& note : host.TakeNotes()) {
      ADD_FAILURE() << "the host noticed: " << note.text;
    }
    EXPECT_TRUE(host.Handles().Live().empty());
  }

  Host host;
  HostEntry cbp = host.Entry();
};
