// Filled in as the tools library grows.
