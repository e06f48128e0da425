#pragma once

/// What a race counts.
enum class RankEnum { Word, Level, Score, Butterfly, GoldenLetter };
