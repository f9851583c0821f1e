// Filled in as the imagelist library grows.
