// Removed once the front ends land.
namespace tf {}
