#pragma once

/// The store's events on the bus. The two that end a purchase carry its product id.
enum class IapEvent { PurchaseSuccess = 1, PurchaseFail = 2, InitFinished = 6 };
