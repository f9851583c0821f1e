// Filled in as the shell library grows.
