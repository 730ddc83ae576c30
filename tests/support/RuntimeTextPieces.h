#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

/// The line pieces the C runtime's text mode gives for the file at `path`: fopen(path, "rt")
/// and fgets into a buffer of pieceBytes + 1 bytes, each piece with the NULs it holds; with
/// `bufferBytes` other than 0, the stream gets a stdio buffer of that size first. Only on
/// Windows is this the classic text mode (CR LF read as LF, 0x1A as the end).
std::vector<std::string> RuntimeTextPieces(const std::string& path, std::size_t pieceBytes, std::size_t bufferBytes);

/// Passes when both lists of pieces are equal; otherwise names the first piece that differs
/// and shows where, the runtime's as expected.
::testing::AssertionResult SamePieces(const std::vector<std::string>& runtime, const std::vector<std::string>& reader);
