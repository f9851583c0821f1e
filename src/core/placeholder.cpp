// Filled in as the core library grows.
