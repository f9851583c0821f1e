// Filled in as the interest library grows.
