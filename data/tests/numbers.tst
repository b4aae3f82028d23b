The school fair raised $1,482.75 this year: $612.50 from the book stall,
$389.25 from the bake sale and $481.00 from the raffle.  Tickets cost $2.50
each, and 193 were sold.  The next fair is on 06-14-27 at 10:30 in Room 12B.
Call (555) 013-2468 for details.
