#pragma once

// The store holding this build's page: the one-store build's own store, else the store
// of the phone it runs on; none on a development desktop.
enum class StorePage { OneStore, AppStore, GooglePlay, None };

StorePage currentStorePage();
