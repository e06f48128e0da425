#pragma once

/// The pages of the home screen.
enum class HomePageType { None, Main, Shop, Collection, Decoration, Events };
