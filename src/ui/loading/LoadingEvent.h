#pragma once

/// What the launch screen hears from the views that lie over it. None has a parameter.
enum class LoadingEvent { LanguageOSAListClose, NoWifiViewClose, AgreeGDPR };
